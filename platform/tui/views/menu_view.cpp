/*
 * Runs the menus as nested modal loops: the bar and each open box have their own execute, and
 * opening a submenu means an execView call inside the parent's loop. handleEvent starts the bar
 * through runFromEvent, which posts the chosen command as an event after the loop has ended. Each
 * loop leaves its reason for ending in exit_, and runSubMenu hands that to the parent, which goes
 * on, closes too or passes the command up. current is the highlighted item, shared by drawing,
 * keys, mouse and help context.
 */
#include "platform/tui/views/menu_view.h"

#include <cctype>

#include "platform/tui/core/group.h"
#include "platform/tui/views/menu_box.h"

namespace {

// The marked letter of a name ("~D~atei" -> 'D'), 0 for none.
char markedLetter(const char* name) {
    if (!name)
        return 0;
    // The first tilde followed by another character decides. The cast to unsigned char is needed
    // because toupper is undefined for negative values other than EOF.
    for (const char* p = name; *p; ++p)
        if (*p == '~' && p[1] && p[1] != '~')
            return static_cast<char>(std::toupper(static_cast<unsigned char>(p[1])));
    return 0;
}

}  // namespace

TMenuView::TMenuView(const TRect& bounds, TMenu* aMenu, TMenuView* aParent)
    : TView(bounds), parentMenu(aParent), menu(aMenu) {
    // Broadcasts bring cmCommandSetChanged, on which handleEvent redraws the menu.
    eventMask |= evBroadcast;
}

TPalette& TMenuView::getPalette() const {
    // normal, disabled, marked letter, selected, selected disabled, selected marked letter
    static TPalette palette("\x02\x03\x04\x05\x06\x07", 6);
    return palette;
}

TMenuView* TMenuView::newSubView(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu) {
    // The caller owns the new box; runSubMenu destroys it when its loop ends.
    return new TMenuBox(bounds, aMenu, aParentMenu);
}

TRect TMenuView::getItemRect(TMenuItem*) {
    // An empty rectangle contains no point, so itemAt finds nothing unless a subclass overrides
    // this.
    return TRect(0, 0, 0, 0);
}

bool TMenuView::selectable(const TMenuItem* item) const {
    // Accepts null. A submenu passes, because isDisabled is false for command 0, and a separator
    // fails for want of a name.
    return item && item->name && !item->isDisabled();
}

TMenuItem* TMenuView::findItem(char ch) {
    ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // markedLetter gives 0 for a name without a mark, so a zero ch would match the first such
    // item. A match may be disabled; callers check that themselves.
    if (!ch || !menu)
        return nullptr;
    for (TMenuItem* p = menu->items; p; p = p->next)
        if (p->name && markedLetter(p->name) == ch)
            return p;
    return nullptr;
}

TMenuItem* TMenuView::hotKey(ushort keyCode) {
    // 0 stands for no hot key and would match the first command item without one.
    if (keyCode == 0)
        return nullptr;
    // Search from the top of the tree.
    TMenuView* top = this;
    while (top->parentMenu)
        top = top->parentMenu;
    // Searches depth first in menu order, and the first match wins even if its command is
    // disabled. The key of a submenu item itself is not compared. std::function is used so that
    // the lambda can call itself by name.
    std::function<TMenuItem*(TMenu*)> search = [&](TMenu* m) -> TMenuItem* {
        for (TMenuItem* p = m ? m->items : nullptr; p; p = p->next) {
            if (!p->name)
                continue;
            if (p->command == 0) {
                if (TMenuItem* q = search(p->subMenu))
                    return q;
            } else if (p->keyCode == keyCode) {
                return p;
            }
        }
        return nullptr;
    };
    return search(top->menu);
}

ushort TMenuView::getHelpCtx() {
    TMenuView* c = this;
    // Climbs from the innermost menu until a highlighted item has a help context, so an item
    // without one shows the help of the title it hangs under.
    while (c && (!c->current || c->current->helpCtx == hcNoContext || !c->current->name))
        c = c->parentMenu;
    return c ? c->current->helpCtx : hcNoContext;
}

TMenuItem* TMenuView::itemAt(TPoint local) {
    for (TMenuItem* p = menu ? menu->items : nullptr; p; p = p->next)
        if (p->name && getItemRect(p).contains(local))
            return p;
    return nullptr;
}

void TMenuView::moveToFirst() {
    // current stays null if nothing can be selected.
    current = nullptr;
    for (TMenuItem* p = menu ? menu->items : nullptr; p; p = p->next)
        if (selectable(p)) {
            current = p;
            return;
        }
}

void TMenuView::moveCurrent(bool forwards) {
    if (!menu || !menu->items)
        return;
    std::vector<TMenuItem*> items;
    for (TMenuItem* p = menu->items; p; p = p->next)
        items.push_back(p);
    int n = static_cast<int>(items.size());
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (items[i] == current)
            at = i;
    // With no current item, the start is placed so that the first step lands on an end: index 0
    // going forwards, n - 1 going back.
    if (at < 0)
        at = forwards ? n - 1 : 0;
    // Going up to k == n returns to the starting item, so a lone selectable item keeps the
    // highlight. If none is selectable, current is left as it was.
    for (int k = 1; k <= n; ++k) {
        // % keeps the sign of its left operand: one step back from 0 among 5 items gives -1, and
        // adding 5 before the second % makes it 4.
        int i = ((at + (forwards ? k : -k)) % n + n) % n;
        if (selectable(items[i])) {
            current = items[i];
            return;
        }
    }
}

TRect TMenuView::subMenuBounds(TMenuItem* item, TMenu* sub) {
    TRect r = getItemRect(item);
    // A bar drops the box under the left edge of the title. A box opens the next one on the item's
    // own row, overlapping its right side.
    TPoint at = isBar() ? TPoint{r.a.x, r.b.y} : TPoint{r.b.x - 1, r.a.y};
    // The item's rectangle is relative to this view, while the new box is placed in the owner's
    // coordinates.
    at += origin;
    TRect limit = owner ? owner->getExtent() : TRect(0, 0, 0, 0);
    return TMenuBox::boxRect(TRect(at, at), sub, limit);
}

bool TMenuView::mouseInOwnerChain(TPoint where) const {
    for (TMenuView* p = parentMenu; p; p = p->parentMenu)
        if (p->mouseInView(where))
            return true;
    return false;
}

bool TMenuView::mouseInMenus(TPoint where) const {
    return mouseInView(where) || mouseInOwnerChain(where);
}

ushort TMenuView::runSubMenu(TMenuItem* item, Exit& how) {
    // Set first, so that an early return looks to the caller like a submenu closed with Esc.
    how = Exit::escape;
    if (!owner || !item || !item->subMenu)
        return 0;
    TMenuView* box = newSubView(subMenuBounds(item, item->subMenu), item->subMenu, this);
    ushort c = owner->execView(box);
    // The reason has to be read before the box is destroyed.
    how = box->exit_;
    TView::destroy(box);
    return c;
}

ushort TMenuView::execute() {
    exit_ = Exit::none;
    ushort result = 0;
    bool open = false;
    // A bar starts with the title it was told to open, with none after a press beside the titles,
    // or else with the default item. A box starts on its default if that is selectable, otherwise
    // on the first item that is.
    if (isBar()) {
        if (openOnEntry_) {
            current = openOnEntry_;
            open = true;
        } else if (mouseStart_) {
            current = nullptr;  // pressed beside the titles
        } else if (!selectable(current) && !(current && current->command == 0)) {
            current = menu && menu->deflt ? menu->deflt : (menu ? menu->items : nullptr);
        }
    } else if (menu && selectable(menu->deflt)) {
        current = menu->deflt;
    } else {
        moveToFirst();
    }
    // Used once; if kept, the next run would open the same title again.
    openOnEntry_ = nullptr;
    drawView();

    // Only records the outcome. The loop ends at its next test of exit_, so code after a call
    // still runs unless it breaks out.
    auto finish = [&](Exit how, ushort command) {
        exit_ = how;
        result = command;
    };

    while (exit_ == Exit::none) {
        // Submenus of the bar are opened here and nowhere else; the cases below only set open. As
        // open stays set after toParent, moving to a neighbouring title drops that title's menu on
        // the next pass.
        if (isBar() && open && current && current->subMenu) {
            Exit how;
            ushort c = runSubMenu(current, how);
            mouseStart_ = false;
            if (how == Exit::command) {
                finish(Exit::command, c);
                break;
            }
            if (how == Exit::closeAll) {
                finish(Exit::closeAll, 0);
                break;
            }
            if (how == Exit::escape) {
                // Esc in the box closes only the box: the bar's loop goes on with the title still
                // highlighted.
                open = false;
                drawView();
            }
            // toParent: the box put back an event for this loop.
        }

        TEvent e;
        getEvent(e);
        switch (e.what) {
            case evMouseDown:
            case evMouseMove:
            case evMouseUp: {
                // Movement counts only with a button down, so passing over the menu does not move
                // the highlight.
                bool held = e.what == evMouseDown || (e.what == evMouseMove && e.mouse.buttons);
                if (e.what == evMouseMove && !held)
                    break;
                if (mouseInView(e.mouse.where)) {
                    TMenuItem* item = itemAt(makeLocal(e.mouse.where));
                    if (isBar()) {
                        if (e.what == evMouseDown && item && item == current && open) {
                            // A second press on the open title closes the menu.
                            finish(Exit::closeAll, 0);
                            break;
                        }
                        if (item && item != current) {
                            current = item;
                            drawView();
                        }
                        // The box drops while the button is still held, so a single drag can go
                        // from the title to an item.
                        if (item && item->subMenu)
                            open = true;
                        else if (item && e.what == evMouseUp && selectable(item))
                            finish(Exit::command, item->command);
                        else if (!item && !open && e.what == evMouseUp)
                            finish(Exit::closeAll, 0);
                    } else {
                        // Over a separator or a disabled item the highlight is cleared, and a
                        // release there finds current null and chooses nothing.
                        TMenuItem* now =
                            selectable(item) || (item && item->command == 0 && item->subMenu)
                                ? item
                                : nullptr;
                        if (now != current) {
                            current = now;
                            drawView();
                        }
                        if (e.what == evMouseUp && current) {
                            if (current->command != 0) {
                                finish(Exit::command, current->command);
                            } else {
                                Exit how;
                                ushort c = runSubMenu(current, how);
                                // After escape or toParent this box stays open. With toParent the
                                // nested box has put its event back, and getEvent delivers it here
                                // next.
                                if (how == Exit::command || how == Exit::closeAll)
                                    finish(how, c);
                            }
                        }
                    }
                } else if (mouseInOwnerChain(e.mouse.where)) {
                    // The pointer is over a menu further up, so the event is put back for the
                    // parent's loop to read, level by level if need be.
                    putEvent(e);
                    finish(Exit::toParent, 0);
                } else if (e.what == evMouseDown || (e.what == evMouseUp && !isBar())) {
                    // Outside the menus a press closes them all, and so does a release seen by a
                    // box. Dragging outside with the button held changes nothing.
                    finish(Exit::closeAll, 0);
                } else if (e.what == evMouseUp && isBar() && !open) {
                    // A release outside ends the bar only if no menu is open, so a menu survives a
                    // release beside it.
                    finish(Exit::closeAll, 0);
                }
                break;
            }
            case evKeyDown: {
                ushort key = e.keyDown.keyCode;
                switch (key) {
                    case kbUp:
                    case kbDown:
                        if (isBar()) {
                            if (key == kbDown && current && current->subMenu)
                                open = true;
                        } else {
                            moveCurrent(key == kbDown);
                            drawView();
                        }
                        break;
                    case kbHome:
                    case kbEnd:
                        if (!isBar()) {
                            if (key == kbHome) {
                                moveToFirst();
                            } else {
                                // With current null, moving backwards starts at the last item, so
                                // End skips trailing separators and disabled entries.
                                current = nullptr;
                                moveCurrent(false);
                            }
                            drawView();
                        }
                        break;
                    case kbLeft:
                    case kbRight:
                        if (isBar()) {
                            moveCurrent(key == kbRight);
                            drawView();
                        } else if (key == kbRight && current && current->subMenu) {
                            Exit how;
                            ushort c = runSubMenu(current, how);
                            if (how == Exit::command || how == Exit::closeAll)
                                finish(how, c);
                        } else if (parentMenu) {
                            // Left, or Right on an item without a submenu, belongs to the parent.
                            // From a box directly under the bar, the bar reads the key again,
                            // moves to the next title and opens it.
                            putEvent(e);
                            finish(Exit::toParent, 0);
                        }
                        break;
                    case kbEnter:
                        if (isBar()) {
                            if (current && current->subMenu)
                                open = true;
                            else if (selectable(current))
                                finish(Exit::command, current->command);
                        } else if (current && current->command != 0 && selectable(current)) {
                            finish(Exit::command, current->command);
                        } else if (current && current->subMenu) {
                            Exit how;
                            ushort c = runSubMenu(current, how);
                            if (how == Exit::command || how == Exit::closeAll)
                                finish(how, c);
                        }
                        break;
                    case kbEsc:
                        // Esc leaves a box for its parent, but on the bar there is nothing to go
                        // back to and the whole menu ends.
                        finish(isBar() ? Exit::closeAll : Exit::escape, 0);
                        break;
                    default: {
                        char alt = getAltChar(e.keyDown.keyCode);
                        char ch = alt ? alt : static_cast<char>(e.keyDown.charCode());
                        TMenuItem* item = nullptr;
                        // Alt and a letter of the bar switches to that menu.
                        if (alt && !isBar() && parentMenu) {
                            TMenuView* top = this;
                            while (top->parentMenu)
                                top = top->parentMenu;
                            // Tested before the box's own letters, so a title of the bar wins over
                            // an item here marked with the same letter.
                            if (top->findItem(alt)) {
                                putEvent(e);
                                finish(Exit::toParent, 0);
                                break;
                            }
                        }
                        // Space and control characters are no menu letters. They skip the search
                        // and can still match a hot key below.
                        if (ch > ' ' || alt)
                            item = findItem(ch);
                        if (item) {
                            if (isBar()) {
                                current = item;
                                drawView();
                                if (item->subMenu)
                                    open = true;
                                else if (selectable(item))
                                    finish(Exit::command, item->command);
                            } else if (item->command != 0 && selectable(item)) {
                                current = item;
                                finish(Exit::command, item->command);
                            } else if (item->subMenu) {
                                current = item;
                                drawView();
                                Exit how;
                                ushort c = runSubMenu(item, how);
                                if (how == Exit::command || how == Exit::closeAll)
                                    finish(how, c);
                            }
                        } else if (TMenuItem* hot = hotKey(e.keyDown.keyCode)) {
                            // hotKey searches the whole tree, so a hot key works even if its item
                            // is in a menu that is not open.
                            if (selectable(hot))
                                finish(Exit::command, hot->command);
                        }
                        break;
                    }
                }
                break;
            }
            case evCommand:
                if (e.message.command == cmQuit) {
                    // Put back so that the loop that started the menus gets the quit command once
                    // they have all closed.
                    putEvent(e);
                    finish(Exit::closeAll, 0);
                } else if (e.message.command == cmMenu || e.message.command == cmClose) {
                    // F10 again, or Esc turned into a command by the status line.
                    finish(isBar() || e.message.command == cmMenu ? Exit::closeAll : Exit::escape,
                           0);
                }
                break;
            default:
                break;
        }
        if (exit_ == Exit::escape && isBar())
            exit_ = Exit::closeAll;
    }
    // The bar outlives its loop, so its highlight is removed by hand, whereas a box is destroyed
    // by runSubMenu.
    if (isBar()) {
        current = nullptr;
        drawView();
    }
    mouseStart_ = false;
    return exit_ == Exit::command ? result : 0;
}

void TMenuView::runFromEvent(TEvent& event, TMenuItem* open) {
    if (!owner)
        return;
    // execute takes no arguments, so the title to open and the kind of start reach it through
    // these members.
    openOnEntry_ = open;
    mouseStart_ = event.what == evMouseDown;
    ushort command = owner->execView(this);
    clearEvent(event);
    // The command is posted, not run here, so it is handled after the menu's loop has ended. 0
    // means nothing was chosen.
    if (command != 0 && commandEnabled(command)) {
        TEvent e;
        e.what = evCommand;
        e.message.command = command;
        e.message.infoPtr = nullptr;
        putEvent(e);
    }
}

void TMenuView::handleEvent(TEvent& event) {
    if (!menu)
        return;
    switch (event.what) {
        case evMouseDown:
            if (isBar()) {
                TMenuItem* item = itemAt(makeLocal(event.mouse.where));
                runFromEvent(event, item && item->subMenu ? item : nullptr);
            }
            break;
        case evKeyDown: {
            char alt = getAltChar(event.keyDown.keyCode);
            if (isBar() && alt) {
                if (TMenuItem* item = findItem(alt)) {
                    // A title that is a plain command is not opened; the key goes on to the hot
                    // key search.
                    if (item->subMenu) {
                        runFromEvent(event, item);
                        break;
                    }
                }
            }
            if (TMenuItem* hot = hotKey(event.keyDown.keyCode)) {
                // For a disabled command the key is not cleared, so other views may still use it.
                if (commandEnabled(hot->command)) {
                    TEvent e;
                    e.what = evCommand;
                    e.message.command = hot->command;
                    e.message.infoPtr = nullptr;
                    putEvent(e);
                    clearEvent(event);
                }
            }
            break;
        }
        case evCommand:
            // F10 drops the first menu down at once, as Alt and its letter do.
            if (event.message.command == cmMenu && isBar())
                runFromEvent(event, menu->items && menu->items->subMenu ? menu->items : nullptr);
            break;
        case evBroadcast:
            if (event.message.command == cmCommandSetChanged) {
                // Refreshes the stored flags of the top-level items only. Drawing does not depend
                // on them, since it asks isDisabled for each item.
                for (TMenuItem* p = menu->items; p; p = p->next)
                    p->disabled = p->isDisabled();
                drawView();
            }
            break;
        default:
            break;
    }
}

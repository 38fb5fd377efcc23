/*
 * Shows the items of the definition whose range covers the help context, and turns clicks and keys
 * into commands. update follows the context and findItems picks the list, which drawing, hit
 * testing and key lookup then walk. drawSelect and itemAt must count columns alike, or a click
 * would hit the wrong item. The line owns its definitions, and each definition owns its items.
 */
#include "platform/tui/views/status_line.h"

#include "platform/tui/core/program.h"

TStatusItem::TStatusItem(const char* aText, ushort aKey, ushort cmd, TStatusItem* aNext)
    : next(aNext), text(nullptr), keyCode(aKey), command(cmd) {
    if (aText) {
        // text points into the item's own copy, so the caller's string need not live on. A null
        // text stays null, which marks the item as invisible.
        textStore_ = aText;
        text = textStore_.c_str();
    }
}

TStatusItem::~TStatusItem() = default;

TStatusDef::TStatusDef(ushort aMin, ushort aMax, TStatusItem* someItems, TStatusDef* aNext)
    : next(aNext), min(aMin), max(aMax), items(someItems) {}

TStatusDef::~TStatusDef() {
    // The items are deleted here, so each must come from new and belong to one definition only.
    while (items) {
        TStatusItem* n = items->next;
        delete items;
        items = n;
    }
}

TStatusDef& operator+(TStatusDef& d, TStatusItem& s) {
    TStatusDef* def = &d;
    // Going to the last definition makes a chain read from left to right: in def1 + a + def2 + b,
    // a belongs to def1 and b to def2.
    while (def->next)
        def = def->next;
    if (!def->items) {
        def->items = &s;
    } else {
        TStatusItem* i = def->items;
        while (i->next)
            i = i->next;
        i->next = &s;
    }
    return d;
}

TStatusDef& operator+(TStatusDef& d1, TStatusDef& d2) {
    TStatusDef* def = &d1;
    while (def->next)
        def = def->next;
    def->next = &d2;
    return d1;
}

TStatusLine::TStatusLine(const TRect& bounds, TStatusDef& aDefs) : TView(bounds), defs(&aDefs) {
    options |= ofPreProcess;
    eventMask |= evBroadcast;
    growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    // helpCtx is still 0xFFFF here, so before the first update only a definition that reaches up
    // to 0xFFFF shows its items.
    findItems();
}

TStatusLine::~TStatusLine() {
    while (defs) {
        TStatusDef* n = defs->next;
        delete defs;
        defs = n;
    }
}

TPalette& TStatusLine::getPalette() const {
    // normal, disabled, marked letter, selected, selected disabled, selected marked letter
    static TPalette palette("\x02\x03\x04\x05\x06\x07", 6);
    return palette;
}

void TStatusLine::findItems() {
    TStatusDef* p = defs;
    // The first match wins, so a narrow range must stand before a wider one that covers it.
    // Without a match the line has no items.
    while (p && (helpCtx < p->min || helpCtx > p->max))
        p = p->next;
    items = p ? p->items : nullptr;
}

const char* TStatusLine::hint(ushort) {
    return "";
}

void TStatusLine::update() {
    TView* p = TProgram::application;
    // The innermost modal view decides, as its focused view does.
    ushort h = hcNoContext;
    if (p) {
        // Goes down the chain of current views and keeps the last modal one, so an open dialog is
        // asked for its context before the application.
        TView* t = p;
        for (TGroup* g = dynamic_cast<TGroup*>(t); g && g->current;
             g = dynamic_cast<TGroup*>(g->current))
            if (g->current->state & sfModal)
                t = g->current;
        h = t->getHelpCtx();
    }
    if (h != helpCtx) {
        helpCtx = h;
        findItems();
        drawView();
    }
}

TStatusItem* TStatusLine::itemAt(int x) {
    int i = 0;
    for (TStatusItem* t = items; t; t = t->next) {
        if (!t->text)
            continue;
        // Each item has a blank on either side: texts of 5 and 4 characters take columns 0 to 6
        // and 7 to 12.
        int k = i + cstrLen(t->text) + 2;
        if (x >= i && x < k)
            return t;
        i = k;
    }
    return nullptr;
}

void TStatusLine::drawSelect(TStatusItem* selected) {
    TDrawBuffer b;
    // The low byte is the palette entry for plain text, the high byte the one for marked letters:
    // 0x0301 means entries 1 and 3.
    ushort cNormal = getColor(0x0301);
    ushort cSelect = getColor(0x0604);
    ushort cNormDisabled = getColor(0x0202);
    ushort cSelDisabled = getColor(0x0505);
    int width = std::min(size.x, maxViewWidth);
    b.moveChar(0, ' ', cNormal, static_cast<ushort>(width));
    int i = 0;
    for (TStatusItem* t = items; t; t = t->next) {
        if (!t->text)
            continue;
        int l = cstrLen(t->text);
        if (i + l < width) {
            bool enabled = commandEnabled(t->command);
            ushort color = enabled ? (t == selected ? cSelect : cNormal)
                                   : (t == selected ? cSelDisabled : cNormDisabled);
            b.moveChar(static_cast<ushort>(i), ' ', color, 1);
            b.moveCStr(static_cast<ushort>(i + 1), t->text, color);
            b.moveChar(static_cast<ushort>(i + l + 1), ' ', color, 1);
        }
        // An item that did not fit still takes up its columns, as it does in itemAt.
        i += l + 2;
    }
    const char* h = hint(helpCtx);
    if (h && *h && i + 2 < width) {
        b.moveChar(static_cast<ushort>(i), U'│', cNormal, 1);
        b.moveStr(static_cast<ushort>(i + 2), h, cNormal, static_cast<ushort>(width - i - 2));
    }
    writeLine(0, 0, size.x, 1, b);
}

void TStatusLine::draw() {
    drawSelect(nullptr);
}

void TStatusLine::handleEvent(TEvent& event) {
    TView::handleEvent(event);
    switch (event.what) {
        case evMouseDown: {
            TStatusItem* t = nullptr;
            do {
                TPoint m = makeLocal(event.mouse.where);
                TStatusItem* now = mouseInView(event.mouse.where) ? itemAt(m.x) : nullptr;
                if (now != t || t == nullptr) {
                    t = now;
                    drawSelect(t);
                }
            } while (mouseEvent(event, evMouseMove));
            bool released = event.what == evMouseUp;
            if (released && !mouseInView(event.mouse.where))
                t = nullptr;
            // The command is sent only when the button is released over an enabled item, so
            // dragging off the line first cancels the click.
            if (t && released && commandEnabled(t->command)) {
                TEvent e;
                e.what = evCommand;
                e.message.command = t->command;
                e.message.infoPtr = nullptr;
                putEvent(e);
            }
            clearEvent(event);
            drawView();
            break;
        }
        case evKeyDown:
            for (TStatusItem* t = items; t; t = t->next) {
                if (t->keyCode == event.keyDown.keyCode && commandEnabled(t->command)) {
                    // The key event becomes the command in place and is not cleared, so it travels
                    // on to the views that follow. The null infoPtr lets a window take cmClose or
                    // cmZoom as meant for itself.
                    event.what = evCommand;
                    event.message.command = t->command;
                    event.message.infoPtr = nullptr;
                    return;
                }
            }
            break;
        case evBroadcast:
            // Items may have become enabled or disabled, which changes their colours.
            if (event.message.command == cmCommandSetChanged)
                drawView();
            break;
        default:
            break;
    }
}

/*
 * Keeps one bit for each 16-bit command number, so no ushort is out of range for the
 * single-command calls. The operators change the set in place through those calls or through
 * whole-set bit operations, and a new set starts empty.
 */
#pragma once
// A set of command numbers (any 16-bit command can be disabled).
#include <bitset>

#include "platform/tui/core/types.h"

class TCommandSet {
  public:
    TCommandSet() = default;

    bool has(ushort cmd) const { return bits_.test(cmd); }
    void enableCmd(ushort cmd) { bits_.set(cmd); }
    void disableCmd(ushort cmd) { bits_.reset(cmd); }
    void enableCmd(const TCommandSet& s) { bits_ |= s.bits_; }
    // Removes what s contains and ignores what was not there: {1, 2, 3} less {2, 5} leaves {1, 3}.
    void disableCmd(const TCommandSet& s) { bits_ &= ~s.bits_; }
    void enableAll() { bits_.set(); }
    bool isEmpty() const { return bits_.none(); }

    TCommandSet& operator+=(ushort cmd) {
        enableCmd(cmd);
        return *this;
    }
    TCommandSet& operator-=(ushort cmd) {
        disableCmd(cmd);
        return *this;
    }
    TCommandSet& operator+=(const TCommandSet& s) {
        enableCmd(s);
        return *this;
    }
    TCommandSet& operator-=(const TCommandSet& s) {
        disableCmd(s);
        return *this;
    }
    TCommandSet& operator&=(const TCommandSet& s) {
        bits_ &= s.bits_;
        return *this;
    }
    TCommandSet& operator|=(const TCommandSet& s) {
        bits_ |= s.bits_;
        return *this;
    }
    // The left operand is a copy, so neither argument changes.
    friend TCommandSet operator&(TCommandSet a, const TCommandSet& b) { return a &= b; }
    friend TCommandSet operator|(TCommandSet a, const TCommandSet& b) { return a |= b; }
    friend bool operator==(const TCommandSet& a, const TCommandSet& b) = default;

  private:
    // Takes 8 KB in each object, so pass sets by reference where possible.
    std::bitset<65536> bits_;
};

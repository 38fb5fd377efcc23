// The terminal driver lives in this folder; this unit keeps the library non-empty.

#include "src/options/search_options.h"

// The record that the dialog edits, the search reads and the trailer saves.
SearchOptions searchOptions;

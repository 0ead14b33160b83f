// Where the tag catalogue gets the server's tag list at start-up. The application
// implements it over its session; tests implement it with a fixed answer or none.
#pragma once

#include "model/render/TagCatalogue.h"

#include <vector>

class CTagServerSource {
public:
    using Answer = CTagListAnswer;

    virtual ~CTagServerSource() = default;
    // Opens a session without asking the user when none is open; true when one is open.
    virtual bool EnsureSession() = 0;
    // Asks the server for its cover tag list (the wait cursor is the source's business).
    virtual Answer FetchTags(std::vector<CServerTag>& tags) = 0;
};

// CODSymbolTemplates: the table of symbol templates the kit can make symbols from, each
// an id, a symbol name and the caption its label shows. A symbol made from a template
// has one port and one text child (see CODSymbolComponent::fromTemplate).
#pragma once

#include <QString>
#include <vector>

struct ODSymbolTemplate {
    int id;
    const char* symbolName;
    const char* caption;
};

class CODSymbolTemplates {
public:
    static const std::vector<ODSymbolTemplate>& all();
    // Null for an id the table does not hold.
    static const ODSymbolTemplate* find(int id);
};

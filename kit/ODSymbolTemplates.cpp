/*
 * Holds a fixed table of symbol templates and looks entries up by id. The table is built at the
 * first call of all() and lives until the program ends, so the pointers find() returns stay valid
 * and callers must not free them.
 */
#include "kit/ODSymbolTemplates.h"

const std::vector<ODSymbolTemplate>& CODSymbolTemplates::all() {
    // The ids are keys, not positions: they have gaps, as from 151 to 196 and at 203.
    // CODSymbolComponent stores and streams the id, so renumbering an entry would change what a
    // saved id refers to. fromTemplate decodes both strings as Latin-1.
    static const std::vector<ODSymbolTemplate> table = {
        {134, "To-Name", "To Name"},
        {135, "To-Company", "To Company"},
        {136, "User-Tag4", "User Tag4"},
        {137, "From-Fax#", "From Fax#"},
        {138, "From-Name", "From Name"},
        {139, "From-Voice#", "From Voice#"},
        {140, "Note-File", "Note File"},
        {141, "Num-Pages", "Num Pages"},
        {142, "Sent-Date", "Sent Date"},
        {143, "Sent-Time", "Sent Time"},
        {144, "Subject", "Subject"},
        {145, "To-Fax#", "To Fax#"},
        {146, "To-Voice#", "To Voice#"},
        {147, "User-Def", "User Def"},
        {148, "User-Tag1", "User Tag1"},
        {149, "User-Tag2", "User Tag2"},
        {150, "User-Tag3", "User Tag3"},
        {151, "From-Company", "From Company"},
        {196, "Client-ID", "Client ID"},
        {197, "Company-Name", "Company Name"},
        {198, "Country", "Country"},
        {199, "Email-Addr", "Email Addr"},
        {200, "Fax-Phone", "Fax Phone"},
        {201, "Sig-File", "Sig File"},
        {202, "Voice-Phone", "Voice Phone"},
        {204, "To-Info", "To Info"},
        {205, "User-Addr1", "User Addr1"},
        {206, "User-Addr2", "User Addr2"},
        {207, "User-Addr3", "User Addr3"},
        {208, "Generic", "Generic"},
        {262, "Appl-Ref", "Appl Ref"},
        {264, "Cost-Code", "Cost Code"},
        {266, "From-Address1", "From Address1"},
        {267, "From-Address2", "From Address2"},
        {268, "From-Address3", "From Address3"},
        {269, "From-Country", "From Country"},
        {270, "From-Email", "From Email"},
    };
    return table;
}

const ODSymbolTemplate* CODSymbolTemplates::find(int id) {
    // Scans in table order and returns the first match, so ids must stay unique. The loop variable
    // is a reference, which makes the returned address point into the table itself.
    for (const ODSymbolTemplate& t : all())
        if (t.id == id)
            return &t;
    return nullptr;
}

#include "app/session/SessionTagSource.h"

#include "app/UiSeam.h"
#include "app/session/ServerSession.h"
#include "client/lst.h"
#include "client/obj.h"
#include "client/obj_ptr.h"
#include "client/req.h"

bool CSessionTagSource::EnsureSession() {
    if (!m_session.IsOpen())
        m_session.LogIn(false);
    return m_session.IsOpen();
}

CTagServerSource::Answer CSessionTagSource::FetchTags(std::vector<CServerTag>& tags) {
    CWaitCursor wait(m_ui);
    const obj_ptr answer(req_cvrtags(m_session.Connection(), nullptr));
    if (!answer)
        return Answer::Failed;
    const obj_t* list = obj_get_ref(answer.get(), "listptr");
    for (const obj_t* node = list; node; node = lst_next(node)) {
        const obj_t* tag = lst_element(node);
        const char* name = tag ? obj_get_str(tag, "tagname") : nullptr;
        if (!name)
            continue; // nothing to place without a name
        const char* data = obj_get_str(tag, "tagdata");
        tags.push_back({name, data ? data : "", obj_get_enum(tag, "tagtype")});
    }
    return list ? Answer::List : Answer::NoList;
}

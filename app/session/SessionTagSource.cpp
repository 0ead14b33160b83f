/*
 * Gets the cover tags over the designer's session and tells a request without an answer from an
 * answer without a list; EnsureSession comes before FetchTags, which does not log in itself.
 */
#include "app/session/SessionTagSource.h"

#include "app/UiSeam.h"
#include "app/session/ServerSession.h"
#include "client/obj.h"
#include "client/obj_ptr.h"
#include "client/req.h"
#include "client/req_objects.h"

bool CSessionTagSource::EnsureSession() {
    // Without a session, each call tries the silent login again.
    if (!m_session.IsOpen())
        m_session.LogIn(false);
    return m_session.IsOpen();
}

CTagServerSource::Answer CSessionTagSource::FetchTags(std::vector<CServerTag>& tags) {
    CWaitCursor wait(m_ui);
    return FetchCoverTags(m_session.Connection(), tags);
}

CTagServerSource::Answer FetchCoverTags(obj_t* session, std::vector<CServerTag>& tags) {
    const obj_ptr answer(req_cvrtags(session, nullptr));
    if (!answer)
        return CTagServerSource::Answer::Failed;
    const auto list = req_tags(answer.get());
    if (!list)
        return CTagServerSource::Answer::NoList;
    // A list of nameless tags only still gives List, with nothing added.
    for (const req_tag& tag : *list)
        if (tag.name != nullptr) // nothing to place without a name
            tags.push_back({tag.name, tag.data != nullptr ? tag.data : "", tag.type});
    return CTagServerSource::Answer::List;
}

// The tag catalogue's server at start-up: the application's session, opened silently
// when there is none, asked for the cover tag list.
#pragma once

#include "model/render/TagServerSource.h"

class CServerSession;
class CUiSeam;
struct obj_t;

// The cover tag list request on a logged-in connection; the tags of a list go into tags.
// Shows nothing, so that it can run on a thread of its own.
CTagServerSource::Answer FetchCoverTags(obj_t* session, std::vector<CServerTag>& tags);

class CSessionTagSource : public CTagServerSource {
public:
    CSessionTagSource(CServerSession& session, CUiSeam& ui) : m_session(session), m_ui(ui) {}

    bool EnsureSession() override;
    Answer FetchTags(std::vector<CServerTag>& tags) override;

private:
    CServerSession& m_session;
    CUiSeam& m_ui;
};

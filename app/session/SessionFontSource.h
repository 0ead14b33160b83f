// The server font mapping's server: the application's session asked for the PCL font
// list, with one silent login first when there is no session and logging in is allowed.
#pragma once

#include "model/ServerFontMapping.h"

class CServerSession;
class CUiSeam;
struct obj_t;

// The PCL font list request on a logged-in connection; false when the server gave no
// list. Shows nothing, so that it can run on a thread of its own.
bool FetchPclFonts(obj_t* session, std::vector<CServerFont>& fonts);

class CSessionFontSource : public CServerFontSource {
public:
    CSessionFontSource(CServerSession& session, CUiSeam& ui, bool mayLogIn)
        : m_session(session), m_ui(ui), m_mayLogIn(mayLogIn) {}

    bool EnsureSession() override;
    bool FetchFonts(std::vector<CServerFont>& fonts) override;

private:
    CServerSession& m_session;
    CUiSeam& m_ui;
    bool m_mayLogIn;
};

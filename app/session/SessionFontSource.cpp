/*
 * Reads the server's PCL fonts over the designer's session; EnsureSession comes first, since
 * FetchFonts passes on whatever connection there is, even null.
 */
#include "app/session/SessionFontSource.h"

#include "app/UiSeam.h"
#include "app/session/ServerSession.h"
#include "client/enums.h"
#include "client/obj_ptr.h"
#include "client/req.h"
#include "client/req_objects.h"

bool CSessionFontSource::EnsureSession() {
    // IsOpen() waits for a background login, so a second login is tried only when that one brought
    // no session.
    if (!m_session.IsOpen() && m_mayLogIn)
        m_session.LogIn(false);
    return m_session.IsOpen();
}

bool CSessionFontSource::FetchFonts(std::vector<CServerFont>& fonts) {
    CWaitCursor wait(m_ui);
    return FetchPclFonts(m_session.Connection(), fonts);
}

bool FetchPclFonts(obj_t* session, std::vector<CServerFont>& fonts) {
    const obj_ptr answer(req_reslist(session, LST_PCLFONTS, nullptr, nullptr));
    const auto list = req_resources(answer.get());
    if (!list)
        return false;
    // Fonts are appended to what the caller already holds; nameless ones are skipped.
    for (const req_resource& font : *list)
        if (font.name != nullptr)
            fonts.push_back({font.name, font.description != nullptr ? font.description : ""});
    return true;
}

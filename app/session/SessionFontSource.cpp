#include "app/session/SessionFontSource.h"

#include "app/UiSeam.h"
#include "app/session/ServerSession.h"
#include "client/enums.h"
#include "client/lst.h"
#include "client/obj_ptr.h"
#include "client/req.h"

bool CSessionFontSource::EnsureSession() {
    if (!m_session.IsOpen() && m_mayLogIn)
        m_session.LogIn(false);
    return m_session.IsOpen();
}

bool CSessionFontSource::FetchFonts(std::vector<CServerFont>& fonts) {
    CWaitCursor wait(m_ui);
    obj_ptr answer(req_reslist(m_session.Connection(), LST_PCLFONTS, nullptr, nullptr));
    const obj_t* list = answer ? obj_get_ref(answer.get(), "listptr") : nullptr;
    if (list == nullptr)
        return false;
    for (const obj_t* node = list; node; node = lst_next(node)) {
        const obj_t* font = lst_element(node);
        const char* name = font ? obj_get_str(font, "rname") : nullptr;
        const char* desc = font ? obj_get_str(font, "rdesc") : nullptr;
        if (name != nullptr)
            fonts.push_back({name, desc != nullptr ? desc : ""});
    }
    return true;
}

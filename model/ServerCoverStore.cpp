/*
 * Carries cover page records to and from a fax server over one session, which the store uses but
 * does not free. BeginSave hands out a save object: the page's images are written through it into
 * the temporary folder first, then Commit sends the record. When a request fails, the session is
 * probed so that the report can tell a lost session from a refusal.
 */
#include "model/ServerCoverStore.h"

#include "client/req.h"
#include "client/result_obj.h"
#include "model/CoverMessages.h"
#include "model/CoverReport.h"
#include "model/render/CodePage.h"

namespace {

void probeSession(obj_t* session, CCoverReport& report) {
    if (req_noop(session) != 0)
        report.SetSessionLost();
}

class CServerStoreSave : public CCoverStoreSave {
public:
    CServerStoreSave(obj_t* session, const QString& temporaryDirectory)
        : m_session(session), m_temporary(temporaryDirectory) {}

    QString Directory() const override { return m_temporary.Directory(); }
    QString WritePath(const QString& imageName) override {
        return m_temporary.WritePath(imageName);
    }
    bool Commit(const obj_t* record, CCoverReport& report) override {
        if (req_putcvr(m_session, record) == 0)
            return true;
        // Read before the probe, which is a further request on the same session.
        const char* text = obj_error_text(m_session);
        const QString details = QString::asprintf("%s", text != nullptr ? text : "");
        probeSession(m_session, report);
        report.ServerMessage(CoverMessages::ServerSaveFailed(), details);
        return false;
    }

private:
    obj_t* m_session;
    CDirectImageTarget m_temporary;
};

} // namespace

std::unique_ptr<CCoverStoreSave> CServerCoverStore::BeginSave(const QString&, CCoverReport&) const {
    return std::make_unique<CServerStoreSave>(m_session, m_temporaryDirectory);
}

obj_ptr CServerCoverStore::Read(const QString& name, QString* objectDirectory,
                                CCoverReport& report) const {
    objectDirectory->clear();
    obj_ptr record;
    // A name without code page bytes sends no request and leaves the record null, so it leads to
    // the probe like a failed fetch.
    if (const std::optional<QByteArray> bytes = codePageBytes(name))
        record.reset(req_getcvr(m_session, bytes->constData()));
    if (record == nullptr)
        probeSession(m_session, report);
    return record;
}

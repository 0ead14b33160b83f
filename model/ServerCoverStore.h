// CServerCoverStore: the cover pages of the fax server a session is logged in to. A
// save writes the page's images into the temporary folder and sends them with the
// record; a failed request that the server does not answer a probe for either marks the
// report's session lost.
#pragma once

#include "model/CoverStore.h"

class CServerCoverStore : public CCoverStore {
public:
    CServerCoverStore(obj_t* session, QString temporaryDirectory)
        : m_session(session), m_temporaryDirectory(std::move(temporaryDirectory)) {}

    bool IsLocal() const override { return false; }
    std::unique_ptr<CCoverStoreSave> BeginSave(const QString& name,
                                               CCoverReport& report) const override;
    obj_ptr Read(const QString& name, QString* objectDirectory,
                 CCoverReport& report) const override;

private:
    obj_t* m_session;
    QString m_temporaryDirectory;
};

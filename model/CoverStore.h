// CCoverStore: a place cover pages are kept: the local cover page folder
// (CLocalCoverStore) or a fax server through a session (CServerCoverStore). The model
// saves a page into the store its caller names and loads one from it; what a store
// cannot do it tells in the operation's report. A store owns nothing it is given.
#pragma once

#include "client/obj.h"
#include "client/obj_ptr.h"
#include "model/CoverImageTarget.h"

#include <QString>
#include <memory>

class CCoverReport;

// One save into a store: its images are written to the target it is, then Commit()
// stores the record naming them. Abandoned before Commit(), it leaves the store's page
// as it was.
class CCoverStoreSave : public CCoverImageTarget {
public:
    // False, with the reason in report, when the record could not be stored.
    virtual bool Commit(const obj_t* record, CCoverReport& report) = 0;
};

class CCoverStore {
public:
    virtual ~CCoverStore() = default;
    // Whether the pages here are the local ones.
    virtual bool IsLocal() const = 0;
    // A save of the page name; null, with the reason in report, when the store cannot
    // take it.
    virtual std::unique_ptr<CCoverStoreSave> BeginSave(const QString& name,
                                                       CCoverReport& report) const = 0;
    // The named page's record, and in *objectDirectory the folder its image paths may be
    // found in (empty for none); null when it cannot be read.
    virtual obj_ptr Read(const QString& name, QString* objectDirectory,
                         CCoverReport& report) const = 0;
};

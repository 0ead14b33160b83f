// The one-time move of local cover pages from the legacy place under the start directory
// to the cover page directory: each per-page sub-directory of from that to does not have
// yet is created there and gets copies of the files in it. Sub-directories already in to
// are left alone, and so are files lying directly in from. The first failure is reported
// (ReportSystemError) and ends the migration.
#pragma once

#include <QString>

class CUiSeam;

// 0, or the errno of the failure that ended it. A from that does not exist is no error.
int MigrateCoverDirectories(const QString& from, const QString& to, CUiSeam& ui);

// The longest values the fields of a cover page usually take: what a page must hold when
// the fax server fills it for a sender with a long name or a memo of several lines. The
// long-values preview, `cvrtool render --values worst` and the fax check fill the fields
// with them.
#pragma once

#include <QHash>
#include <QString>

// Names and other texts are 40 characters, fax and voice numbers 20 digits, the memo
// several lines; keyed by tag name (lower case) like coverPreviewSampleValues().
QHash<QString, QString> coverWorstCaseValues();

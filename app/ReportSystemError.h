// A message box with a formatted text followed by the system's text for an error code.
#pragma once

#include <QString>
#include <QVariantList>

class CUiSeam;

// Fills "%1!s!", "%2!d!", "%1!X!" … with the inserts (1-based; s text, d decimal, X upper
// hex, x lower hex); "%%" gives "%". A reference to a missing insert leaves the format
// as it stands.
QString FormatSystemMessage(const QString& format, const QVariantList& inserts);

// The system's text for an error code, or "Cannot format message" when it has none.
QString SystemErrorText(int code);

// Shows FormatSystemMessage(format, inserts) + SystemErrorText(code) with an OK button.
void ReportSystemError(CUiSeam& ui, int code, const QString& format, const QVariantList& inserts);

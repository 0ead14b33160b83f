/*
 * Converts setting texts to and from code page bytes; writeSettingsText goes through settingsBytes
 * and reaches the registry key only when every character converted.
 */
#include "app/SettingsText.h"

#include "model/render/CodePage.h"

std::optional<QString> settingsText(const std::optional<std::string>& bytes) {
    if (!bytes)
        return std::nullopt;
    // The explicit size keeps zero bytes inside the value from ending the text.
    return codePageText(QByteArrayView(bytes->data(), qsizetype(bytes->size())));
}

std::optional<std::string> settingsBytes(const QString& text) {
    const std::optional<QByteArray> bytes = codePageBytes(text);
    if (!bytes)
        return std::nullopt;
    return bytes->toStdString();
}

int writeSettingsText(const platform::RegistryKey& key, const std::string& name,
                      const QString& text, const SettingsRefusal& refused) {
    const std::optional<std::string> bytes = settingsBytes(text);
    if (!bytes) {
        // The refusal also returns 0, so a caller learns of it only through refused, which must
        // hold a callable.
        refused(name, codePageProblem(text));
        return 0;
    }
    return key.setString(name, *bytes);
}

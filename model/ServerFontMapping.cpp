/*
 * Keeps a list of font name and face pairs in step with the server or the registry. Refresh takes
 * one of two paths: with a font list, each pair is reduced to its family by ServerNameOf and
 * FaceOf, laid over the entries through Set and written to the registry; without one, the entries
 * are replaced by the stored ones. Both paths add through Set, which keeps the names unique
 * whatever their case.
 */
#include "model/ServerFontMapping.h"

#include "model/render/CodePage.h"
#include "model/render/CoverFont.h"
#include "platform/Registry.h"

using platform::RegistryAccess;
using platform::RegistryKey;
using platform::RegistryRoot;

QString CServerFontMapping::ServerNameOf(const QString& rname) {
    return coverFontFromName(rname).face;
}

QString CServerFontMapping::FaceOf(const QString& rdesc) {
    const qsizetype bold = rdesc.indexOf(QStringLiteral("Bold"));
    const qsizetype italic = rdesc.indexOf(QStringLiteral("Italic"));
    // A word that is missing has index -1, which qMin alone would pick, so the other index is
    // taken. "Times New Roman Bold" has "Bold" at 16 and no "Italic": cut starts at 16, steps back
    // over the blank to 15 and leaves "Times New Roman".
    qsizetype cut = bold < 0 ? italic : (italic < 0 ? bold : qMin(bold, italic));
    if (cut < 0)
        return rdesc;
    // The style word follows the face after a blank; a description that runs them
    // together ("ArialBold") keeps its whole face.
    while (cut > 0 && rdesc.at(cut - 1).isSpace())
        --cut;
    return rdesc.left(cut);
}

QString CServerFontMapping::FaceFor(const QString& serverName) const {
    for (const CFontMappingEntry& entry : m_entries) {
        if (entry.serverName.compare(serverName, Qt::CaseInsensitive) == 0)
            return entry.face;
    }
    return QString();
}

void CServerFontMapping::Set(const QString& serverName, const QString& face) {
    for (CFontMappingEntry& entry : m_entries) {
        if (entry.serverName.compare(serverName, Qt::CaseInsensitive) == 0) {
            entry.face = face;
            return;
        }
    }
    m_entries.push_back({serverName, face});
}

bool CServerFontMapping::Refresh(CServerFontSource& source, const std::string& programKeyPath) {
    std::vector<CServerFont> fonts;
    if (!source.EnsureSession() || !source.FetchFonts(fonts))
        return Refresh(std::nullopt, programKeyPath);
    return Refresh(std::optional(std::move(fonts)), programKeyPath);
}

bool CServerFontMapping::Refresh(const std::optional<std::vector<CServerFont>>& fonts,
                                 const std::string& programKeyPath) {
    if (!fonts) {
        LoadFromRegistry(programKeyPath);
        return false;
    }
    // The entries already held stay unless the list names them again. Styles of one family share a
    // key, so the last pair of the family decides the face.
    for (const CServerFont& font : *fonts) {
        const QString name = ServerNameOf(codePageText(font.rname));
        // A nameless entry could be neither shown nor stored as a value name.
        if (!name.isEmpty())
            Set(name, FaceOf(codePageText(font.rdesc)));
    }
    // The write's result does not change the answer, which only says where the entries came from.
    PersistToRegistry(programKeyPath);
    return true;
}

void CServerFontMapping::LoadFromRegistry(const std::string& programKeyPath) {
    m_entries.clear();
    const auto key = RegistryKey::open(RegistryRoot::CurrentUser, programKeyPath + kRegistryKey,
                                       RegistryAccess::Read);
    if (!key)
        return;
    for (const platform::RegistryEntry& entry : key->values()) {
        if (entry.value.type() == platform::RegistryType::String)
            Set(codePageText(entry.name.c_str()), codePageText(entry.value.text().c_str()));
    }
}

bool CServerFontMapping::PersistToRegistry(const std::string& programKeyPath) const {
    const auto key = RegistryKey::create(RegistryRoot::CurrentUser, programKeyPath + kRegistryKey);
    if (!key)
        return false;
    std::vector<platform::RegistryEntry> values;
    values.reserve(m_entries.size());
    for (const CFontMappingEntry& entry : m_entries) {
        values.push_back({codePageString(entry.serverName),
                          platform::RegistryValue::string(codePageString(entry.face))});
    }
    return key->setValues(values) == 0;
}

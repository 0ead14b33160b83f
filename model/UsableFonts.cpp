#include "model/UsableFonts.h"

#include "model/ServerFontMapping.h"

#include <QFont>
#include <QFontDatabase>

namespace {

struct StandIn {
    const char* face;
    const char* family;
};

// The metric-compatible families of fonts-liberation2 (see the README).
constexpr StandIn kStandIns[] = {
    {"Times New Roman", "Liberation Serif"},
    {"Arial", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
};

bool mapsFace(const CServerFontMapping& mapping, const QString& face) {
    for (const CFontMappingEntry& entry : mapping.Entries()) {
        if (entry.face.compare(face, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

QStringList CSystemFonts::Families() const {
    return QFontDatabase::families();
}

bool CSystemFonts::IsScalable(const QString& family) const {
    return QFontDatabase::isScalable(family);
}

std::vector<int> CSystemFonts::RasterSizes(const QString& family) const {
    const QList<int> sizes = QFontDatabase::pointSizes(family);
    return std::vector<int>(sizes.begin(), sizes.end());
}

CInstalledFonts::Faces CSystemFonts::FacesOf(const QString& family) const {
    Faces faces;
    for (const QString& style : QFontDatabase::styles(family)) {
        // Anything lighter than Bold counts as not bold, so an upright DemiBold style sets
        // regular. A style both bold and italic sets none of the three flags.
        const bool bold = QFontDatabase::weight(family, style) >= QFont::Bold;
        const bool italic = QFontDatabase::italic(family, style);
        faces.regular = faces.regular || (!bold && !italic);
        faces.bold = faces.bold || (bold && !italic);
        faces.italic = faces.italic || (!bold && italic);
    }
    return faces;
}

QString CUsableFonts::StandInFamily(const QString& face) {
    for (const StandIn& standIn : kStandIns) {
        if (face.compare(QLatin1String(standIn.face), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(standIn.family);
    }
    return QString();
}

const CUsableFont* CUsableFonts::Find(const QString& face) const {
    for (const CUsableFont& font : m_fonts) {
        if (font.face.compare(face, Qt::CaseInsensitive) == 0)
            return &font;
    }
    return nullptr;
}

void CUsableFonts::Refresh(const CServerFontMapping& mapping, const CInstalledFonts& installed) {
    // Pointers obtained from Find end here, as they point into this list.
    m_fonts.clear();
    const QStringList families = installed.Families();
    auto typeOf = [&installed](const QString& family) {
        return installed.IsScalable(family) ? CoverFontType::Scalable : CoverFontType::Raster;
    };
    for (const QString& family : families) {
        if (mapsFace(mapping, family))
            m_fonts.push_back({family, family, typeOf(family)});
    }
    for (const StandIn& standIn : kStandIns) {
        const QString face = QString::fromLatin1(standIn.face);
        const QString family = QString::fromLatin1(standIn.family);
        if (Find(face) != nullptr || !mapsFace(mapping, face) ||
            !families.contains(family, Qt::CaseInsensitive))
            continue;
        m_fonts.push_back({face, family, typeOf(family)});
        // Qt keeps substitutions for the whole application, so this reaches each QFont that asks
        // for the face.
        QFont::insertSubstitution(face, family);
    }
}

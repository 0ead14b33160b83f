// CUsableFonts: the installed font families the font page may offer, each standing for a
// face of the server font mapping. A face is usable when a family of that name is
// installed, or when the metric-compatible family that stands in for it is: the Liberation
// families have the advance widths of Times New Roman, Arial and Courier New, so text set
// in them fills the same boxes the fax server fills with the original faces. A face with
// neither is left out: the page cannot show what the server would print.
//
// Installed families are read through CInstalledFonts; the program uses CSystemFonts
// (Qt's font database, which fontconfig fills on Linux).
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class CServerFontMapping;

enum class CoverFontType { Raster, Scalable };

class CInstalledFonts {
public:
    struct Faces {
        bool regular = false;
        bool bold = false;
        bool italic = false;
    };

    virtual ~CInstalledFonts() = default;
    virtual QStringList Families() const = 0;
    virtual bool IsScalable(const QString& family) const = 0;
    // The point sizes a raster family is made in.
    virtual std::vector<int> RasterSizes(const QString& family) const = 0;
    virtual Faces FacesOf(const QString& family) const = 0;
};

class CSystemFonts : public CInstalledFonts {
public:
    QStringList Families() const override;
    bool IsScalable(const QString& family) const override;
    std::vector<int> RasterSizes(const QString& family) const override;
    Faces FacesOf(const QString& family) const override;
};

struct CUsableFont {
    QString face;   // the face the mapping names ("Times New Roman")
    QString family; // the installed family that draws it ("Liberation Serif")
    CoverFontType type = CoverFontType::Scalable;
    bool operator==(const CUsableFont&) const = default;
};

class CUsableFonts {
public:
    // The family that stands in for a face no computer but the server has, or an empty
    // text.
    static QString StandInFamily(const QString& face);

    const std::vector<CUsableFont>& Fonts() const { return m_fonts; }
    // The first usable font of a face (any case), or null.
    const CUsableFont* Find(const QString& face) const;

    // Rebuilds the list from the mapping's faces. Each stand-in is also made Qt's
    // substitute for its face, so the canvas draws a face with the family shown here.
    void Refresh(const CServerFontMapping& mapping, const CInstalledFonts& installed);

private:
    std::vector<CUsableFont> m_fonts;
};

/*
 * Builds one list per group as the pages of a tool box and deals the catalogue's entries out to
 * them. A group's enum value, its index in m_groups and its page index are the same number, so
 * plain casts convert between them. Icon size, drag settings and menu actions are passed on to
 * every list alike.
 */
#include "canvas/TagListBar.h"

#include "canvas/IconResources.h"
#include "canvas/SvgFileIcon.h"
#include "canvas/TagList.h"
#include "model/render/TagCatalogue.h"

#include <QIcon>
#include <QScrollArea>

namespace {

QIcon tagIcon(const char* name) {
    std::vector<std::pair<QString, QSize>> files;
    // For "sub" this gives sub-32.svg and sub-16.svg, matching the two icon sizes the lists switch
    // between.
    for (const int size : {32, 16})
        files.emplace_back(
            QStringLiteral(":/icons/tags/%1-%2.svg").arg(QLatin1String(name)).arg(size),
            QSize(size, size));
    return svgFileIcon(std::move(files));
}

} // namespace

CTagListBar::CTagListBar(QWidget* parent) : QToolBox(parent) {
    canvasInitIconResources();
    setObjectName(QStringLiteral("TagListBar"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    for (int i = 0; i < kTagListGroupCount; ++i) {
        auto* list = new CTagList(this);
        list->setObjectName(QStringLiteral("TagListGroup%1").arg(i));
        m_groups[i] = list;
        const QString caption = tagListGroupCaption(static_cast<TagListGroup>(i));
        list->setAccessibleName(caption);
        addItem(list, caption);
    }
    // The tool box wraps each group in a scroll area of its own, which takes the focus
    // on its way to the list: a screen reader names it after its group too.
    for (QScrollArea* area : findChildren<QScrollArea*>(Qt::FindDirectChildrenOnly))
        if (const int index = indexOf(area->widget()); index >= 0)
            area->setAccessibleName(itemText(index));
}

void CTagListBar::setCatalogue(CTagCatalogue& catalogue) {
    // Emptied first, so that a second call does not show tags twice.
    for (CTagList* list : m_groups)
        list->clear();
    for (const CTagEntry& entry : catalogue.Entries()) {
        const std::optional<CTagListPlace> place = tagListPlace(entry.tagName);
        if (!place)
            continue;
        // An entry without a place was skipped above, so it gets neither an item nor a symbol id.
        group(place->group)->addTag(entry, tagIcon(place->icon));
        catalogue.SetSymbolId(entry.tagName, place->symbolId);
    }
    setCurrentIndex(static_cast<int>(TagListGroup::General));
}

void CTagListBar::setLargeIcons(bool large) {
    m_large = large;
    for (CTagList* list : m_groups)
        list->setLargeIcons(large);
}

// The function is kept by the lists and called at later drags, so whatever it captures must live
// as long as they do.
void CTagListBar::setDragSettings(const std::function<CTagDragSettings()>& settings) {
    for (CTagList* list : m_groups)
        list->setDragSettings(settings);
}

void CTagListBar::setContextActions(const QList<QAction*>& actions) {
    for (CTagList* list : m_groups)
        list->setContextActions(actions);
}

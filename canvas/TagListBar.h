// CTagListBar: the tags of the catalogue as icons in five groups, one group open at a
// time: General, Sender, Recipient, Company and User Defined Tags. It is filled in the
// catalogue's order, leaves out cli and tin, puts every tag it does not know under User
// Defined Tags and writes into each catalogue entry the symbol id of its picture. All
// groups show large or small icons together.
#pragma once

#include "canvas/TagDragData.h"
#include "canvas/TagListGroups.h"

#include <QToolBox>
#include <functional>

class CTagCatalogue;
class CTagList;

class CTagListBar : public QToolBox {
    Q_OBJECT
public:
    explicit CTagListBar(QWidget* parent = nullptr);

    // Fills the groups afresh from the catalogue; the General Tags group is opened.
    void setCatalogue(CTagCatalogue& catalogue);

    CTagList* group(TagListGroup group) const { return m_groups[static_cast<int>(group)]; }

    void setLargeIcons(bool large);
    bool largeIcons() const { return m_large; }

    // For every group: the settings dragged tags take, and the context menu's commands.
    void setDragSettings(const std::function<CTagDragSettings()>& settings);
    void setContextActions(const QList<QAction*>& actions);

private:
    CTagList* m_groups[kTagListGroupCount] = {};
    bool m_large = false;
};

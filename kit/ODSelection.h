// CODSelection: the components selected on a model, in the order they were selected (the
// first is the one align lines the others up with and whose size the others take), and
// what is done to them: ordering, grouping, deleting, moving, aligning, distributing and
// making them the same size, each as one undoable command through the model's command
// processor. It knows the model, not the window: the controller that owns it repaints
// what `areaChanged` names and passes on `changed`.
//
// Each controller keeps a selection of its own, so that a print or preview viewport
// sharing the model never shows the editing view's.
#pragma once

#include "kit/ODAlignCommand.h"
#include "kit/ODDistributeCommand.h"
#include "kit/ODOrderCommand.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <memory>
#include <vector>

class CODCommand;
class CODComponent;
class CODModel;

enum class ODDimension { Width, Height };

class CODSelection : public QObject {
    Q_OBJECT
public:
    // model may be null (a viewport without one): the operations then do nothing. A
    // component the model is about to remove leaves the selection.
    explicit CODSelection(CODModel* model);

    // Coalesces the selection's changes in its scope into one changed().
    class Batch {
    public:
        explicit Batch(CODSelection& selection);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        CODSelection& m_selection;
    };

    const std::vector<CODComponent*>& components() const { return m_components; }
    bool empty() const { return m_components.empty(); }
    std::size_t size() const { return m_components.size(); }
    CODComponent* front() const { return m_components.front(); }
    auto begin() const { return m_components.begin(); }
    auto end() const { return m_components.end(); }
    bool contains(const CODComponent* component) const;
    // The selected components that may be moved, in selection order.
    std::vector<CODComponent*> movable() const;
    // The selected components of the model that may be deleted.
    std::vector<CODComponent*> deletable() const;

    // Selects a component that allows it, alone or (add) after the others.
    void select(CODComponent* component, bool add = false);
    void deselect(CODComponent* component);
    void clear();
    void selectAll();
    // Selects the component after (step 1) or before (step -1) the first selected one in
    // the model's order, wrapping round (the Tab and Shift+Tab keys).
    bool selectNext(int step);

    bool canDelete() const { return !deletable().empty(); }
    bool deleteComponents();
    bool bringToFront() { return order(OD_ORDER_FRONT); }
    bool sendToBack() { return order(OD_ORDER_BACK); }
    bool bringForward() { return order(OD_ORDER_FORWARD); }
    bool sendBackward() { return order(OD_ORDER_BACKWARD); }
    bool canGroup() const;
    bool group();
    bool canUngroup() const;
    bool ungroup();
    // Moves the movable components by offset; successive nudges merge into one step.
    bool moveBy(QPoint offset, bool nudge);
    // Needs two movable components.
    bool canAlign() const { return movable().size() >= 2; }
    bool align(ODAlignment alignment);
    // Equal gaps between three or more movable components, the outermost staying put.
    bool canDistribute() const { return movable().size() >= 3; }
    bool distribute(ODDistribution distribution);
    // Gives the other movable components the first one's width (height), each keeping
    // its top-left corner unless that would take it past the page's edge (keepInsidePage).
    bool canMakeSameSize() const { return canAlign(); }
    bool makeSameSize(ODDimension dimension, bool keepInsidePage);

signals:
    // The members or their order changed (once per batch).
    void changed();
    // A component's selected look changed: the logical area to repaint.
    void areaChanged(const QRect& area);

private:
    void forget(const CODComponent* component);
    bool order(ODOrder order);
    bool submit(std::unique_ptr<CODCommand> command);
    void repaintAll();

    CODModel* m_model;
    std::vector<CODComponent*> m_components;
    int m_batches = 0;
    std::vector<CODComponent*> m_before;
};

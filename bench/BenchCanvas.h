// Canvas content the benchmarks share: labels and fields laid out in rows on a page.
#pragma once

#include "kit/ODModel.h"
#include "kit/ODTextComponent.h"
#include "model/FieldTag.h"
#include "model/render/TagCatalogue.h"

#include <memory>

// Components first … last - 1 of a page, in rows of eight: labels at even numbers,
// "To Name" fields at odd ones.
inline void benchAppendLabelsAndFields(CODModel& model, int first, int last) {
    for (int i = first; i < last; ++i) {
        const QRect bounds(20 + (i % 8) * 200, 20 + (i / 8) * 80, 180, 40);
        if (i % 2 == 0) {
            auto label = std::make_unique<CODTextComponent>();
            label->setText(QStringLiteral("Label %1").arg(i));
            label->setBounds(bounds);
            model.append(std::move(label));
        } else {
            auto field = coverNewFieldTag(QStringLiteral("To Name"), kTagTypeReg, {});
            field->setBounds(bounds);
            model.append(std::move(field));
        }
    }
}

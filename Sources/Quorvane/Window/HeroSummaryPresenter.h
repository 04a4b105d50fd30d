#pragma once

#include "monitoring/CPUStats.h"
#include "monitoring/DiskStats.h"
#include "monitoring/MemoryStats.h"
#include "design/Tint.h"
#include "TintColor.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <optional>

namespace zelvix {

/// One of the three big figures of the hero row.
struct HeroFigure
{
    Q_GADGET
    QML_VALUE_TYPE(heroFigure)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(double progress MEMBER progress CONSTANT)
    /// The line under the figure; empty when it has none.
    Q_PROPERTY(QString subtitle READ subtitleText CONSTANT)
    Q_PROPERTY(QColor accent READ accentColor CONSTANT)

public:
    QString value;
    QString label;
    QString icon;
    /// 0 to 1.
    double progress = 0;
    std::optional<QString> subtitle;
    Tint accent = Tint::accent;

    QString subtitleText() const { return subtitle.value_or(QString()); }
    QColor accentColor() const { return Tints::color(accent); }

    friend bool operator==(const HeroFigure&, const HeroFigure&) = default;
};

/// The hero row's rules: free memory, free disk and processor load, labelled from the text
/// tables (Polish, or English in every other language).
namespace HeroSummaryPresenter {

/// The labels in the language of `languageCode` ("WOLNY RAM", "WOLNY DYSK", "OBCIĄŻENIE CPU"
/// for "pl"; "RAM FREE", "DISK FREE", "CPU LOAD" in English, which also stands for a code
/// that names no language).
std::array<QString, 3> labels(const QString& languageCode);
/// Red above a load of 0.85, orange above 0.6, else the accent.
Tint processorTint(const std::optional<CPUStats>& cpu);
/// Memory, disk, processor, in that order. A missing sample shows "—" with progress 0.
std::array<HeroFigure, 3> figures(const std::optional<MemoryStats>& memory, const std::optional<DiskStats>& disk,
                                  const std::optional<CPUStats>& cpu, const QString& languageCode);

} // namespace HeroSummaryPresenter

} // namespace zelvix

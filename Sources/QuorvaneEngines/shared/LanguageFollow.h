#pragma once

#include <QObject>

#include <functional>

namespace zelvix {

/// Makes a screen model speak the interface language it is read in. A screen stays open while
/// the user switches the language in the settings, and what the model formats in C++ — a text
/// worked out on each read, a row built with its sizes and labels — would keep the old one.
/// On each change of the language, `rebuild` makes again what the model keeps formatted (its
/// rows; nothing is scanned again), and then every property of the model that announces its
/// changes through a signal without arguments is announced once, so QML reads it again.
void followLanguage(QObject* model, std::function<void()> rebuild = {});

/// The announcing part of `followLanguage`, for a model that already follows the language
/// itself: every argument-free change signal of `model`'s own properties, each once.
void announceEveryProperty(QObject* model);

} // namespace zelvix

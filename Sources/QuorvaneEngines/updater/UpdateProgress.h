#pragma once

namespace zelvix {

/// The fine-grained stage of one update run, as the banner shows it.
struct UpdateProgress
{
    enum class Stage { downloading, verifying, preparing, replacing, relaunching };

    Stage stage = Stage::downloading;
    /// The completed fraction of the download, 0 to 1; 0 for the other stages.
    double fraction = 0;

    static UpdateProgress downloading(double fraction) { return {Stage::downloading, fraction}; }
    static UpdateProgress of(Stage stage) { return {stage, 0}; }

    bool operator==(const UpdateProgress&) const = default;
};

} // namespace zelvix

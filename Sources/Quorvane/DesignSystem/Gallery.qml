import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem

// Every shared widget in every state on the dark palette, for a person to look at
// (shown by the screenshot harness, which saves it as gallery.png).
Rectangle {
    id: gallery
    implicitWidth: 1320
    implicitHeight: 790
    color: DashboardPalette.backgroundTop

    readonly property list<real> chartValues: [32, 40, 36, 52, 48, 61, 58, 70, 64, 77, 72, 85]
    readonly property list<flowStepItem> steps: [
        DesignGeometry.flowSteps.flowStep("Scan", "12.4 GB", "magnifyingglass", FlowStepStates.Done),
        DesignGeometry.flowSteps.flowStep("Review", "1,204 files", "doc.badge.ellipsis", FlowStepStates.Active),
        DesignGeometry.flowSteps.flowStep("Clean", null, "trash.fill", FlowStepStates.Pending),
        DesignGeometry.flowSteps.flowStep("Done", null, null, FlowStepStates.Pending)
    ]
    readonly property list<chartSegment> segments: [
        DesignGeometry.chartSegment("Apps", 42, DashboardPalette.accent),
        DesignGeometry.chartSegment("Wired", 23, SystemColors.purple),
        DesignGeometry.chartSegment("Compressed", 18, SystemColors.orange),
        DesignGeometry.chartSegment("Cached", 17, SystemColors.teal)
    ]

    component Section: ColumnLayout {
        id: section
        property string title
        default property alias body: holder.data
        spacing: 8
        SectionHeader { title: section.title }
        ColumnLayout {
            id: holder
            Layout.fillWidth: true
            spacing: 10
        }
    }

    Row {
        id: columns
        x: 20
        y: 20
        spacing: 20

        // Column 1: frames, panels, banners.
        ColumnLayout {
            width: 400
            spacing: 18

            Section {
                title: "App frame · bottom bar · banners"
                Layout.fillWidth: true
                AppFrame {
                    Layout.fillWidth: true
                    ColumnLayout {
                        implicitHeight: 230
                        spacing: 10
                        TabStrip {
                            Layout.margins: 12
                            Layout.bottomMargin: 0
                            items: [
                                DesignGeometry.tabStrip.tabStripItem(0, "gauge.with.dots.needle.50percent", "Dashboard"),
                                DesignGeometry.tabStrip.tabStripItem(1, "sparkles", "Cleanup"),
                                DesignGeometry.tabStrip.tabStripItem(2, "shield.checkered", "Guard"),
                                DesignGeometry.tabStrip.tabStripItem(3, "square.stack.3d.up", "Apps")
                            ]
                            selection: 1
                        }
                        CTABanner {
                            Layout.fillWidth: true
                            Layout.leftMargin: 12
                            Layout.rightMargin: 12
                            title: "Install the helper to purge memory automatically"
                            hasDismiss: true
                        }
                        CTABanner {
                            Layout.fillWidth: true
                            Layout.leftMargin: 12
                            Layout.rightMargin: 12
                            title: "A long call to action wraps onto further lines and the bar grows in height to hold it"
                        }
                        Item { Layout.fillHeight: true }
                        BottomBar {
                            Layout.fillWidth: true
                            centerTitle: "Zelvix 1.0.0"
                        }
                    }
                }
            }

            Section {
                title: "Flyout frame · result banners"
                Layout.fillWidth: true
                FlyoutFrame {
                    Layout.fillWidth: true
                    cornerRadius: 16
                    ColumnLayout {
                        implicitHeight: 104
                        spacing: 8
                        ResultBanner { Layout.margins: 14; Layout.bottomMargin: 0; text: "Freed 1.2 GB"; tint: SystemColors.green }
                        ResultBanner { Layout.leftMargin: 14; text: "3 items moved to the Trash"; tint: DashboardPalette.accent }
                        ResultBanner {
                            Layout.leftMargin: 14
                            Layout.maximumWidth: 220
                            text: "A very long result text stays on one line and is truncated"
                            tint: SystemColors.orange
                        }
                    }
                }
            }

            Section {
                title: "Dashboard panel · promotion card"
                Layout.fillWidth: true
                DashboardPanel {
                    ColumnLayout {
                        width: parent.width
                        spacing: 8
                        Text { text: "Panel content stays top-leading"; color: SystemColors.primaryLabel }
                        PellumoPromoView { Layout.fillWidth: true; slot: "tools" }
                        PellumoPromoView { Layout.fillWidth: true; slot: "settings"; subtitleKey: "pellumoSubtitlePhotos" }
                    }
                }
            }

            Section {
                title: "Glass card · hover · inset"
                Layout.fillWidth: true
                RowLayout {
                    spacing: 14
                    GlassCard {
                        cornerRadius: 12
                        Text { padding: 12; text: "Glass card"; color: SystemColors.primaryLabel }
                    }
                    GlassHover {
                        isHovered: true
                        cornerRadius: 12
                        GlassCard {
                            cornerRadius: 12
                            Text { padding: 12; text: "Hovered"; color: SystemColors.primaryLabel }
                        }
                    }
                    GlassInset {
                        cornerRadius: 12
                        Text { text: "Glass inset"; color: SystemColors.primaryLabel }
                    }
                }
            }
        }

        // Column 2: tiles and small widgets.
        ColumnLayout {
            width: 420
            spacing: 18

            Section {
                title: "Metric tiles"
                Layout.fillWidth: true
                GridLayout {
                    columns: 2
                    columnSpacing: 10
                    rowSpacing: 10
                    Layout.fillWidth: true
                    MetricTile {
                        icon: "cpu"; title: "Processor"; tint: DashboardPalette.accent
                        trailingValue: "23%"; actionTitle: "Details"; hasAction: true
                        MiniTrend { width: 120; height: 22; values: gallery.chartValues }
                    }
                    MetricTile {
                        icon: "memorychip"; title: "Memory"; tint: SystemColors.purple
                        trailingValue: "12.1 GB"; trailingValueColor: SystemColors.orange
                        isActionLoading: true
                        MetricBar { width: 150; fraction: 0.62; tint: SystemColors.purple }
                    }
                    MetricTile {
                        icon: "internaldrive"; title: "Disk"; tint: SystemColors.teal
                        actionTitle: "No action"
                        Text { text: "Action title without action"; color: SystemColors.secondaryLabel; font.pointSize: LiquidGlassTypography.size(10.5) }
                    }
                    MetricTile {
                        icon: "wifi"; title: "Network"
                        Sparkline { width: 150; height: 30; values: [0.1, 0.4, 0.3, 0.8, 0.5, 1.2, 0.6, -0.2, 0.4]; tint: SystemColors.cyan }
                    }
                }
                WideStatusCard {
                    RowLayout {
                        spacing: 10
                        IconBadge { systemImage: "checkmark.shield.fill"; tint: SystemColors.green; size: 26 }
                        Text { text: "Wide status card"; color: SystemColors.primaryLabel; font.pointSize: LiquidGlassTypography.size(12.5); font.weight: Font.DemiBold }
                    }
                }
            }

            Section {
                title: "Badges · bars · pills"
                Layout.fillWidth: true
                RowLayout {
                    spacing: 10
                    IconBadge { systemImage: "sparkles"; tint: SystemColors.orange; size: 26 }
                    IconBadge { systemImage: "trash.fill"; tint: SystemColors.gray; size: 26 }
                    IconBadge { systemImage: "hammer.fill"; tint: DashboardPalette.accent; size: 26 }
                    IconBadge { systemImage: "network"; tint: SystemColors.cyan; size: 26 }
                    IconBadge { systemImage: "photo.stack"; tint: SystemColors.pink; size: 36 }
                }
                MetricBar { fraction: -0.3 }
                MetricBar { fraction: 0.5; tint: SystemColors.green }
                MetricBar { fraction: 1.7; tint: SystemColors.red }
                RowLayout {
                    spacing: 8
                    PillButton { title: "Restart"; tint: DashboardPalette.accent }
                    PillButton { title: "Quit"; tint: SystemColors.red }
                    PillButton { title: "Loading"; tint: SystemColors.orange; isLoading: true }
                }
            }

            Section {
                title: "Tab strip"
                Layout.fillWidth: true
                TabStrip {
                    items: [
                        DesignGeometry.tabStrip.tabStripItem(1, "wrench.and.screwdriver", "Tools"),
                        DesignGeometry.tabStrip.tabStripItem(2, "globe", "Languages"),
                        DesignGeometry.tabStrip.tabStripItem(3, "square.grid.2x2", "All")
                    ]
                    selection: 1
                }
                TabStrip {
                    items: [
                        DesignGeometry.tabStrip.tabStripItem(1, "eye", "None"),
                        DesignGeometry.tabStrip.tabStripItem(2, "heart.text.square", "Selected")
                    ]
                    selection: 7
                }
            }

            Section {
                title: "Flow stepper"
                Layout.fillWidth: true
                RowLayout {
                    spacing: 16
                    FlowStepper { Layout.preferredWidth: 130; steps: gallery.steps; activeIndex: 1 }
                    FlowStepper { Layout.preferredWidth: 130; steps: gallery.steps; activeIndex: 9 }
                    FlowStepper { Layout.preferredWidth: 110; steps: gallery.steps; activeIndex: -1 }
                }
            }
        }

        // Column 3: charts, gauges, figures.
        ColumnLayout {
            width: 420
            spacing: 18

            Section {
                title: "Horizontal flow"
                Layout.fillWidth: true
                HorizontalFlow { Layout.fillWidth: true; steps: gallery.steps }
            }

            Section {
                title: "Breakdowns"
                Layout.fillWidth: true
                RowLayout {
                    spacing: 20
                    DonutBreakdown { size: 96; segments: gallery.segments }
                    DonutBreakdown {
                        size: 64
                        segments: [
                            DesignGeometry.chartSegment("Empty", 0, SystemColors.red),
                            DesignGeometry.chartSegment("Zero", 0, SystemColors.green)
                        ]
                    }
                }
                StackedBarBreakdown { barHeight: 10; segments: gallery.segments }
                StackedBarBreakdown { barHeight: 10; segments: [DesignGeometry.chartSegment("All zero", 0, SystemColors.red)] }
            }

            Section {
                title: "Charts and bars"
                Layout.fillWidth: true
                GradientAreaChart { Layout.preferredHeight: 72; chartData: gallery.chartValues; animateOnAppear: false }
                RowLayout {
                    spacing: 12
                    MiniTrend { values: gallery.chartValues; accent: SystemColors.green }
                    MiniTrend { values: [5, 5]; accent: SystemColors.orange }
                    MiniTrend { values: [1] }
                }
                AnimatedBar { objectName: "galleryBar"; value: 0.35; max: 1; barHeight: 6 }
                AnimatedBar { value: 3; max: 0; barHeight: 4; accent: SystemColors.green }
                AnimatedBar { value: -2; max: 10; barHeight: 4 }
            }

            Section {
                title: "Gauges and figures"
                Layout.fillWidth: true
                RowLayout {
                    spacing: 18
                    RingGauge { value: 0.25; size: 40; label: "25" }
                    RingGauge { value: 0.72; size: 64; label: "72%"; accent: SystemColors.green }
                    RingGauge { value: 1.7; size: 40; accent: SystemColors.orange }
                    RingGauge { value: -0.5; size: 20 }
                    CountUpText { to: 42; format: n => n.toFixed(0) + " °C" }
                }
                RowLayout {
                    spacing: 8
                    StatHero {
                        Layout.preferredWidth: 130
                        value: "12.4 GB"; label: "MEMORY"; icon: "memorychip"; progress: 0.62; subtitle: "62%"
                    }
                    StatHero {
                        Layout.preferredWidth: 130
                        value: "100 %"; label: "PROCESSOR"; icon: "cpu"; progress: 0; accent: SystemColors.orange
                    }
                    StatHero {
                        Layout.preferredWidth: 130
                        value: "88"; label: "PLAIN"
                    }
                }
            }
        }
    }
}

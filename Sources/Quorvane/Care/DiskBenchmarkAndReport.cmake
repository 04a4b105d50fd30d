# The disk benchmark and the system report: the engine over its file seam and disk facts,
# the report's exporter over its sources, the two screens' state in C++ (part of
# QuorvaneAppCore) and their QML under qrc:/zelvix/qml/Care/.
zelvix_app_part(QuorvaneDiskBenchmarkAndReportPart DiskBenchmarkAndReport)
zelvix_app_part_uses(QuorvaneDiskBenchmarkAndReportPart QuorvaneCardsPart QuorvaneCleanupPart)
target_sources(QuorvaneDiskBenchmarkAndReportPart PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DiskBenchmarkCards.h
  ${CMAKE_CURRENT_LIST_DIR}/DiskBenchmarkForeign.h
  ${CMAKE_CURRENT_LIST_DIR}/DiskBenchmarkPresenter.h ${CMAKE_CURRENT_LIST_DIR}/DiskBenchmarkPresenter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DiskBenchmarkScreenModel.h ${CMAKE_CURRENT_LIST_DIR}/DiskBenchmarkScreenModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SystemReportExporter.h ${CMAKE_CURRENT_LIST_DIR}/SystemReportExporter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SystemReportMarkdown.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SystemReportModalModel.h ${CMAKE_CURRENT_LIST_DIR}/SystemReportModalModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SystemReportSources.cpp
)
target_include_directories(QuorvaneAppCore PUBLIC ${CMAKE_CURRENT_LIST_DIR})

set(ZELVIX_BENCHMARK_REPORT_FILES "")
foreach(qml IN ITEMS BenchmarkCardTitle.qml BenchmarkIopsCard.qml BenchmarkSpeedCard.qml DiskBenchmarkView.qml
                     ReportFooterButton.qml SystemReportModalView.qml)
  set(file "${CMAKE_CURRENT_LIST_DIR}/${qml}")
  set_source_files_properties("${file}" PROPERTIES QT_RESOURCE_ALIAS "qml/Care/${qml}")
  list(APPEND ZELVIX_BENCHMARK_REPORT_FILES "${file}")
endforeach()
foreach(symbol IN ITEMS arrow.up.doc.fill doc.text.magnifyingglass play.fill square.and.arrow.down.fill
                        square.and.arrow.up.fill)
  set(file "${PROJECT_SOURCE_DIR}/Resources/Icons/symbols/${symbol}.svg")
  set_source_files_properties("${file}" PROPERTIES QT_RESOURCE_ALIAS "symbols/${symbol}.svg")
  list(APPEND ZELVIX_BENCHMARK_REPORT_FILES "${file}")
endforeach()
zelvix_qml_resources(QuorvaneAppCore "zelvix_benchmark_report_qml" FILES ${ZELVIX_BENCHMARK_REPORT_FILES})

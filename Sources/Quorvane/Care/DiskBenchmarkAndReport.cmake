# The disk benchmark and the system report: the engine over its file seam and disk facts,
# the report's exporter over its sources, the two screens' state in C++ (part of
# QuorvaneAppCore) and their QML under qrc:/zelvix/qml/Care/.
target_sources(QuorvaneAppCore PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BenchmarkFileIO.h ${CMAKE_CURRENT_LIST_DIR}/BenchmarkFileIO.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DiskBenchmarkError.h
  ${CMAKE_CURRENT_LIST_DIR}/DiskBenchmarkResult.h
  ${CMAKE_CURRENT_LIST_DIR}/DiskBenchmarkService.h ${CMAKE_CURRENT_LIST_DIR}/DiskBenchmarkService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DiskInfoParsers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DiskInfoSource.h ${CMAKE_CURRENT_LIST_DIR}/DiskInfoSource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SystemReportExporter.h ${CMAKE_CURRENT_LIST_DIR}/SystemReportExporter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SystemReportMarkdown.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SystemReportSources.cpp
)
target_include_directories(QuorvaneAppCore PUBLIC ${CMAKE_CURRENT_LIST_DIR})

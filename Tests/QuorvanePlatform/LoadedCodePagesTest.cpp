/*
 * Checks which pages of loaded ELF objects count as droppable and that dropping them changes
 * nothing the program can observe. The first two tests pass handmade program headers and dynamic
 * entries to the range functions, so nothing has to be loaded for them. The last one lets the
 * system's reclaimer work on the test process itself, compares resident file memory before and
 * after, and then uses code and data again.
 */
#include "MemoryReclaimer.h"
#include "ResidentPages.h"
#include "linux/LoadedCodeRanges.h"

#include <gtest/gtest.h>

#include <QString>

#include <elf.h>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

namespace zelvix::platform {
namespace {

using test::residentFileKilobytes;

constexpr std::size_t page = 4096;

// The initializers follow the field order of the 64-bit header, where p_flags comes second. Fields
// left out are zero.
ElfW(Phdr) segment(ElfW(Word) type, ElfW(Word) flags, ElfW(Addr) address, ElfW(Xword) fileBytes,
                   ElfW(Xword) memoryBytes)
{
    return {.p_type = type, .p_flags = flags, .p_vaddr = address, .p_filesz = fileBytes, .p_memsz = memoryBytes};
}

struct RangeCase
{
    const char* name;
    ElfW(Phdr) header;
    std::vector<PageRange> expected;
};

TEST(LoadedCodeRanges, KeepsOnlyWholeFilePagesOfReadOnlySegments)
{
    constexpr std::uintptr_t base = 0x10000000;
    // The start is rounded up and the end of the file bytes down to whole pages: 0x6510 becomes
    // 0x7000, and 0x6510 + 0x3000 = 0x9510 becomes 0x9000. From 0x10100 to 0x10f00 no whole page
    // is left.
    const RangeCase cases[] = {
        {"aligned code", segment(PT_LOAD, PF_R | PF_X, 0x1000, 0x3000, 0x3000), {{base + 0x1000, base + 0x4000}}},
        {"read-only data ending inside a page", segment(PT_LOAD, PF_R, 0x4000, 0x2800, 0x2800),
         {{base + 0x4000, base + 0x6000}}},
        {"start inside a page shared with the previous segment", segment(PT_LOAD, PF_R, 0x6510, 0x3000, 0x3000),
         {{base + 0x7000, base + 0x9000}}},
        {"zero-filled tail past the file bytes", segment(PT_LOAD, PF_R, 0x9000, 0x1800, 0x4000),
         {{base + 0x9000, base + 0xa000}}},
        {"writable data, relocated in memory", segment(PT_LOAD, PF_R | PF_W, 0xa000, 0x4000, 0x6000), {}},
        {"less than one whole page", segment(PT_LOAD, PF_R, 0x10100, 0xe00, 0xe00), {}},
        {"not loaded", segment(PT_GNU_RELRO, PF_R, 0xa000, 0x2000, 0x2000), {}},
        {"no file bytes", segment(PT_LOAD, PF_R, 0x20000, 0, 0x2000), {}},
    };
    for (const RangeCase& c : cases) {
        const ElfW(Phdr) headers[] = {c.header};
        EXPECT_EQ(fileBackedReadOnlyPages(base, headers, page), c.expected) << c.name;
    }
}

// Patched code differs from the file, so reading it back would lose the relocations. Either a
// DT_TEXTREL entry or the DF_TEXTREL bit in DT_FLAGS marks such an object; no dynamic section at
// all counts as unpatched.
TEST(LoadedCodeRanges, RefusesObjectsWhoseCodeTheLoaderPatches)
{
    const ElfW(Dyn) plain[] = {{DT_NEEDED, {1}}, {DT_FLAGS, {DF_BIND_NOW}}, {DT_NULL, {0}}};
    const ElfW(Dyn) textRelocations[] = {{DT_NEEDED, {1}}, {DT_TEXTREL, {0}}, {DT_NULL, {0}}};
    const ElfW(Dyn) textRelocationFlag[] = {{DT_FLAGS, {DF_BIND_NOW | DF_TEXTREL}}, {DT_NULL, {0}}};
    EXPECT_FALSE(hasTextRelocations(plain));
    EXPECT_FALSE(hasTextRelocations(nullptr));
    EXPECT_TRUE(hasTextRelocations(textRelocations));
    EXPECT_TRUE(hasTextRelocations(textRelocationFlag));
}

struct Shape
{
    virtual ~Shape() = default;
    virtual int corners() const = 0;
};
struct Square final : Shape
{
    int corners() const override { return 4; }
};

TEST(LinuxMemoryReclaimer, ReleasesLoadedCodePagesAndTheProgramRunsOnUnchanged)
{
    const long before = residentFileKilobytes();
    // A zero here would make the comparison with half of it meaningless.
    ASSERT_GT(before, 0);

    const std::uint64_t released = MemoryReclaimer::system().releaseLoadedCodePages();
    const long after = residentFileKilobytes();

    EXPECT_GT(released, 0u);
    // The test program, Qt and the C++ library had megabytes of code mapped; what the lines
    // above touched again is a few pages.
    EXPECT_LT(after, before / 2) << "before " << before << " kB, after " << after << " kB";

    // Code, constant data, relocated vtables and type information read back as they were.
    const std::unique_ptr<Shape> shape = std::make_unique<Square>();
    EXPECT_EQ(shape->corners(), 4);
    // The name is mangled, so the test looks for the class name inside it.
    EXPECT_NE(std::string(typeid(*shape).name()).find("Square"), std::string::npos);
    EXPECT_EQ(QString::number(1234.5, 'f', 1), QStringLiteral("1234.5"));
    EXPECT_EQ(QStringLiteral("Zelvix").toUpper(), QStringLiteral("ZELVIX"));
    EXPECT_EQ(std::hash<std::string>{}("tray"), std::hash<std::string>{}(std::string("tr") + "ay"));
}

} // namespace
} // namespace zelvix::platform

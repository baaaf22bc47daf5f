// The surface-only Vulkan loader as SDL's Wayland driver uses it: opened with dlopen, its
// one export asked for the extension list, which is read with the two-call count.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The Vulkan interface's shapes for these calls, as the loader's callers see them.
struct ExtensionProperties {
    // The loader writes through this layout, so field order and sizes must match Vulkan's own
    // structure: 256 bytes of name, then a 32-bit version, 260 bytes an element.
    char name[256];
    std::uint32_t spec_version;
};
using VoidFunction = void (*)();
using GetInstanceProcAddr = VoidFunction (*)(void* instance, const char* name);
using EnumerateExtensions = std::int32_t (*)(const char* layer, std::uint32_t* count,
                                             ExtensionProperties* properties);
// INCOMPLETE is positive because it still delivers results; negative codes are errors.
constexpr std::int32_t SUCCESS = 0, INCOMPLETE = 5, LAYER_NOT_PRESENT = -6;

// Both function pointers lead into the opened library, so they are valid only between SetUp and
// TearDown.
class SurfaceOnlyVulkanLoader : public ::testing::Test {
protected:
    void SetUp() override
    {
        // RTLD_NOW resolves the library's undefined functions here, so a missing one fails the
        // open and not a later call.
        library_ = dlopen(VULKAN_LOADER_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library_, nullptr) << dlerror();
        get_ = reinterpret_cast<GetInstanceProcAddr>(dlsym(library_, "vkGetInstanceProcAddr"));
        ASSERT_NE(get_, nullptr);
        // The enumeration function is asked for through get_ with a null instance, not through
        // dlsym, since it must work before an instance exists.
        enumerate_ = reinterpret_cast<EnumerateExtensions>(
            get_(nullptr, "vkEnumerateInstanceExtensionProperties"));
        ASSERT_NE(enumerate_, nullptr);
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even after a failed assertion in SetUp, so the handle can still
        // be null.
        if (library_ != nullptr) dlclose(library_);
    }

    void* library_ = nullptr;
    GetInstanceProcAddr get_ = nullptr;
    EnumerateExtensions enumerate_ = nullptr;
};

TEST_F(SurfaceOnlyVulkanLoader, ListsExactlyTheTwoSurfaceExtensionsByTheTwoCallCount)
{
    std::uint32_t count = 0;
    ASSERT_EQ(enumerate_(nullptr, &count, nullptr), SUCCESS);
    ASSERT_EQ(count, 2u);
    std::vector<ExtensionProperties> list(4);
    // Filling all four elements with 0x7f makes a write beyond the two real entries show in
    // list[2].
    std::memset(list.data(), 0x7f, list.size() * sizeof list[0]);
    // The count goes in as the array's capacity and comes back as the number written, here 4 in
    // and 2 out.
    count = 4;
    ASSERT_EQ(enumerate_(nullptr, &count, list.data()), SUCCESS);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(std::string(list[0].name), "VK_KHR_surface");
    EXPECT_EQ(std::string(list[1].name), "VK_KHR_wayland_surface");
    EXPECT_GT(list[0].spec_version, 0u);
    EXPECT_GT(list[1].spec_version, 0u);
    EXPECT_EQ(list[2].name[0], 0x7f) << "written past the count";
}

TEST_F(SurfaceOnlyVulkanLoader, AShortArrayGetsWhatFitsAndIncomplete)
{
    // Room 0 with a non-null array is a fill request, not a count query, so it must give
    // INCOMPLETE where a null array gives SUCCESS.
    for (const std::uint32_t room : {0u, 1u}) {
        ExtensionProperties list[2];
        std::memset(list, 0x7f, sizeof list);
        std::uint32_t count = room;
        EXPECT_EQ(enumerate_(nullptr, &count, list), INCOMPLETE) << room;
        EXPECT_EQ(count, room);
        if (room == 1) {
            EXPECT_EQ(std::string(list[0].name), "VK_KHR_surface");
        }
        // The array holds one element more than the largest room, so list[room] is in bounds for
        // both.
        EXPECT_EQ(list[room].name[0], 0x7f) << "written past the room of " << room;
    }
}

TEST_F(SurfaceOnlyVulkanLoader, OffersNoLayerAndNoOtherCommand)
{
    std::uint32_t count = 0;
    EXPECT_EQ(enumerate_("VK_LAYER_KHRONOS_validation", &count, nullptr), LAYER_NOT_PRESENT);
    // vkGetInstanceProcAddr is found by dlsym in SetUp, yet asking it for its own name gives null.
    for (const char* name : {"vkCreateInstance", "vkEnumerateInstanceVersion",
                             "vkEnumerateInstanceLayerProperties", "vkGetInstanceProcAddr", ""}) {
        EXPECT_EQ(get_(nullptr, name), nullptr) << name;
    }
    int instance = 0;  // any instance: none can have been made
    // SetUp got this same name with a null instance, so the non-null instance alone makes the
    // answer null.
    EXPECT_EQ(get_(&instance, "vkEnumerateInstanceExtensionProperties"), nullptr);
}

}  // namespace

// The steps of each source. The archive picker's own file needs no guard: the Open that
// named the archive asked already, and the colours follow that Open. The command line's
// guard asks only about a document just put back from a crashed run; the window's empty
// document goes on without asking.
#include "editor/OpenSteps.h"

#include <array>

namespace {

using Naming = Document::Naming;

// In the order of OpenSource:  recent entry, guard, archives, naming, colours.
constexpr std::array<OpenSteps, 6> steps{{
    /* Dialog */        {false, true, true, Naming::OwnFile, true},
    /* Drop */          {false, true, true, Naming::OwnFile, true},
    /* CommandLine */   {false, true, false, Naming::CommandLineFile, false},
    /* Recent */        {true, true, true, Naming::OwnFile, true},
    /* Browser */       {false, true, true, Naming::OwnFile, false},
    /* ArchiveMember */ {false, false, false, Naming::ArchiveMember, false},
}};
static_assert(steps.size() == std::size_t(OpenSource::ArchiveMember) + 1, "one row per source");

} // namespace

OpenSteps openSteps(OpenSource source)
{
    return steps[std::size_t(source)];
}

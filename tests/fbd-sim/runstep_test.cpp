// A step of a run allocates nothing once the run has kept the diagram's own
// values: the bookkeeping of every scan only compares and notes values. The
// test program's allocations are counted while a counter is armed on the
// calling thread.
#include "tests/fbd-sim/sim_diagram.h"

#include "fbd/model/runvalues.h"

#include <cstdlib>
#include <new>

namespace {
thread_local long t_allocations = -1; // -1: not counting
} // namespace

void* operator new(std::size_t size)
{
    if (t_allocations >= 0)
        ++t_allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

TEST(RunStepTest, AStepOfARunningDiagramAllocatesNothing)
{
    SimDiagram d;
    d.Add(BT_INPUT, "I01");
    d.Add(BT_AINPUT, "Ai01");
    auto* timer = d.Add<CTimer>(BT_TIMER, "B001", 4);
    d.Add(BT_COUNTER, "B002", 7);
    auto* pid = d.Add<CPID>(BT_PID, "B003");
    ASSERT_NE(timer, nullptr);
    ASSERT_NE(pid, nullptr);
    d.Wire("I01", 0, "B001", 1);
    d.Wire("I01", 0, "B002", 1);
    d.Wire("I01", 0, "B003", 1);
    d.s.StartSimulationCore();
    d.s.Scan();

    struct Case {
        const char* what;
        void (*change)(CTimer*, CPID*);
    } cases[] = {
        {"nothing changed", [](CTimer*, CPID*) {}},
        {"the run writes a current value", [](CTimer* t, CPID*) { t->m_fCurrent1 += 1.0f; }},
        {"the user set a value before the step", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.change)
            pid->m_nPV = 555; // between two steps: the user's
        t_allocations = 0;
        {
            CRunStep step(d.s.Diagram);
            if (c.change)
                c.change(timer, pid);
        }
        const long counted = t_allocations;
        t_allocations = -1;
        EXPECT_EQ(counted, 0);
    }
    d.s.StopSimulationCore();
    EXPECT_EQ(pid->m_nPV, 555) << "the value the user set is the diagram's";
}

} // namespace

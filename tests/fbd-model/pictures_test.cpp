// The resource library holds a picture of the right size for every picture
// id the blocks draw, in every state.
#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/diagrammodel.h"
#include "fbd/model/funcblocks.h"
#include "platform/core/resourcelib.h"
#include "tests/harness/testenv.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>

namespace {
// Every picture a block of each type can choose, over its modes and states.
std::set<std::pair<UINT, int>> UsedPictures()  // (id, height)
{
    // The height is part of the key, so one id expected at two heights makes two entries, and the
    // size check fails for one of them.
    std::set<std::pair<UINT, int>> used;
    for (int type = 2; type <= 58; ++type) {
        BlockPictures p;
        // Types without a fixed set of pictures, such as the timer, return false here. The loop
        // below asks the blocks themselves.
        if (GetBlockPictures(type, p))
            for (UINT id : {p.normal, p.sim, p.monitor}) used.insert({id, 48});
    }
    for (int type : {20, 21, 22, 23, 52, 11, 33, 54, 50, 37, 38, 51, 53, 39, 57}) {
        for (int mode = 0; mode <= 8; ++mode) {
            // State 0 is output off, 1 on in simulation, 2 on in monitoring, and 3 on for print
            // with neither display flag set.
            for (int state = 0; state < 4; ++state) {
                std::unique_ptr<CItemBase> b(CDiagramModel::CreateItemByType(type));
                // Types the static factory does not make come from a model's CreateBlock. That
                // model is a temporary, gone at the end of the statement, while b keeps the block
                // until the end of the pass.
                if (!b) b.reset(CDiagramModel().CreateBlock(type));
                b->m_nOutput = state > 0;
                b->m_bSimDisplay = state == 1;
                b->m_bMonitorDisplay = state == 2;
                bool print = state == 3;
                int h = (type == 52 || type == 53 || type == 54) ? 96 : 48;
                // A block that none of the casts below matches keeps id 0, which is then looked up
                // like the others. A new type in the list therefore needs its own branch. Classes
                // with fewer modes fold the loop value: mode 8 becomes 8 % 8 = 0 for the
                // comparator, and 3 becomes 1 + 3 % 2 = 2 for CPWM and CAR.
                UINT id = 0;
                if (auto* t = dynamic_cast<CTimer*>(b.get())) { t->m_nMode = mode; id = t->PictureId(print); }
                else if (auto* c = dynamic_cast<CCounter*>(b.get())) { c->m_nMode = mode; id = c->PictureId(print); }
                else if (auto* r = dynamic_cast<CRTC*>(b.get())) id = r->PictureId(print);
                else if (auto* g = dynamic_cast<CAnalogCompare*>(b.get())) { g->m_nMode = mode % 8; id = g->PictureId(print); }
                else if (auto* q = dynamic_cast<CPID*>(b.get())) id = q->PictureId(print);
                else if (auto* w = dynamic_cast<CPWM*>(b.get())) { w->m_nMode = 1 + mode % 2; id = w->PictureId(print); }
                else if (auto* v = dynamic_cast<CV*>(b.get())) id = v->PictureId(print);
                else if (auto* a = dynamic_cast<CAR*>(b.get())) { a->m_nMode = 1 + mode % 2; id = a->PictureId(print); }
                else if (auto* s = dynamic_cast<CAS*>(b.get())) id = s->PictureId(print);
                else if (auto* at = dynamic_cast<CAT*>(b.get())) id = at->PictureId(print);
                else if (auto* aq = dynamic_cast<CAQ*>(b.get())) id = aq->PictureId(print);
                else if (auto* md = dynamic_cast<CMD*>(b.get())) id = md->PictureId(print);
                else if (auto* mx = dynamic_cast<CMX*>(b.get())) id = mx->PictureId(print);
                else if (auto* dr = dynamic_cast<CDR*>(b.get())) id = dr->PictureId(print);
                else if (auto* mu = dynamic_cast<CMU*>(b.get())) id = mu->PictureId(print);
                used.insert({id, h});
            }
        }
    }
    used.insert({206, 48});
    used.insert({517, 48});
    for (int half = 0; half < 2; ++half)
        for (int state = 0; state < 3; ++state) {
            // State 2 is a split point with its output on but no simulation flag, for which
            // PictureId has a choice of its own.
            CSplitBlock s;
            s.m_nHalf = half;
            s.m_nOutput = state > 0;
            s.m_bSimDisplay = state == 1;
            used.insert({s.PictureId(), 24});
        }
    return used;
}
} // namespace

TEST(FbdPictures, LibraryHoldsEveryBlockPictureAtItsSize)
{
    std::string error;
    auto lib = vlm::ResourceLibrary::Open(testenv::BinDir() + "/BlkRes.res", &error);
    ASSERT_TRUE(lib) << error;
    auto used = UsedPictures();
    // Guards against a collection that has shrunk, since the loop below would pass on an empty
    // set.
    EXPECT_GT(used.size(), 100u);
    for (const auto& [id, height] : used) {
        const vlm::Picture* pic = lib->Bitmap(id);
        // The test stops at a missing picture, because pic is dereferenced next.
        ASSERT_TRUE(pic) << "picture " << id;
        // The XPM values line: width, height, colours, characters per pixel.
        const std::string data = pic->Data();
        // The first quote opens the values line, so the numbers start one character after it.
        std::size_t q = data.find('"');
        ASSERT_NE(q, std::string::npos) << id;
        int w = 0, h = 0;
        ASSERT_EQ(std::sscanf(data.c_str() + q + 1, "%d %d", &w, &h), 2) << id;
        EXPECT_EQ(w, 48) << id;
        EXPECT_EQ(h, height) << id;
    }
}

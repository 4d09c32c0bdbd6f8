// Clone: the shared fields, and every field each class keeps in the program
// file, go to the copy; run-time state starts afresh.
#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/diagrammodel.h"
#include "fbd/model/funcblocks.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Fills a block with marked values, clones it, and checks the copy field by field. FillBase and
// CheckBase work as a pair on the shared fields: one writes values that differ from a fresh
// block's, the other expects the lasting ones back and the run-time ones at 0. CloneCase wraps
// that pair around a class's own fill and check lambdas, so one call covers both levels. A shared
// field added to one of the two helpers needs its line in the other. m_nOutput is the exception:
// FillBase sets it, CheckBase leaves it out, and only the CDR case reads it.
void FillBase(CItemBase& b)
{
    b.m_fScale = 0.5f;
    b.m_nPinCount = 7;
    b.m_nX = 123;
    b.m_nY = 456;
    b.m_strLabel = "pump";
    b.m_strName = "B042";
    b.m_strValue = "v\n";
    b.m_bSelected = 1;
    b.m_nOutput = 1;
    b.m_nPrevOutput = 1;
    b.m_bSimDisplay = 1;
    b.m_nPage = 9;
    b.m_bPrinting = 1;
}

// The expected values are the literals from FillBase, not the fields of o, so a Clone that changed
// the original as well could not pass by matching it. Only m_nType is compared with o, because
// FillBase leaves the type as the creator set it.
void CheckBase(const CItemBase& o, const CItemBase& c)
{
    EXPECT_FLOAT_EQ(c.m_fScale, 0.5f);
    EXPECT_EQ(c.m_nPinCount, 7);
    EXPECT_EQ(c.m_nType, o.m_nType);
    EXPECT_EQ(c.m_nX, 123);
    EXPECT_EQ(c.m_nY, 456);
    EXPECT_EQ(c.m_strLabel, "pump");
    EXPECT_EQ(c.m_strName, "B042");
    EXPECT_EQ(c.m_strValue, "v\n");
    // From here on the copy must differ from the original: FillBase set these five to 1 or 9, so a
    // plain memberwise copy fails here.
    EXPECT_EQ(c.m_bSelected, 0);
    EXPECT_EQ(c.m_nPrevOutput, 0);
    EXPECT_EQ(c.m_bSimDisplay, 0);
    EXPECT_EQ(c.m_nPage, 0);
    EXPECT_EQ(c.m_bPrinting, 0);
}

// T has to be named at the call, since a lambda gives the compiler nothing to deduce it from. The
// block is made by type number, and T only states which class must come out, so a number mapped to
// the wrong class fails as well. Both objects are owned by the unique_ptrs; orig and c merely
// borrow them.
template <typename T>
void CloneCase(int type, std::function<void(T&)> fill, std::function<void(const T&)> check)
{
    SCOPED_TRACE(type);
    std::unique_ptr<CItemBase> made(CDiagramModel::CreateItemByType(type));
    // Some types come only from CreateBlock, which needs a model. The temporary model dies at the
    // end of this statement while the block lives on, so the case relies on CreateBlock handing
    // the block over rather than keeping it in the model.
    if (!made) made.reset(CDiagramModel().CreateBlock(type));
    T* orig = dynamic_cast<T*>(made.get());
    // A null block or a wrong class both end as a null pointer here. The assertion leaves only
    // CloneCase, so the cases after it in the test still run, and the trace names the type number
    // that failed.
    ASSERT_TRUE(orig);
    FillBase(*orig);
    fill(*orig);
    std::unique_ptr<CItemBase> copy(orig->Clone());
    // Catches a class that inherits Clone from its base instead of overriding it: the copy would
    // then be a base object without the fields of T, and the cast would give null.
    T* c = dynamic_cast<T*>(copy.get());
    ASSERT_TRUE(c);
    CheckBase(*orig, *c);
    check(*c);
}

} // namespace

TEST(FbdClone, EveryClassCopiesItsKeptFields)
{
    // Classes with no kept fields of their own.
    for (int type : {2, 5, 6, 7, 8, 9, 12, 14, 15, 16, 17, 18, 19, 24, 25, 26, 27, 28, 29, 30, 31, 32}) {
        SCOPED_TRACE(type);
        std::unique_ptr<CItemBase> b(CDiagramModel::CreateItemByType(type));
        // There is no CreateBlock fallback in this loop and the result is used at once, so a type
        // added to the list must be one that CreateItemByType makes itself.
        FillBase(*b);
        std::unique_ptr<CItemBase> c(b->Clone());
        CheckBase(*b, *c);
        // CheckBase only shows that copy and original agree on the type. This pins the number
        // itself, so both being wrong in the same way would be noticed.
        if (type == 27) {
            EXPECT_EQ(c->m_nType, 27);
        }
    }
    // m_fSimValue is set to 1 only so that the 0 in the copy proves a reset. Left unset, a copied
    // value and a fresh one could look the same.
    CloneCase<CAinput>(3, [](CAinput& b) { b.m_fValue = 4.56f; b.m_fSimValue = 1.0f; },
                       [](const CAinput& c) { EXPECT_FLOAT_EQ(c.m_fValue, 4.56f); EXPECT_FLOAT_EQ(c.m_fSimValue, 0); });
    CloneCase<CHSInput>(4, [](CHSInput& b) { b.m_nValue = 777; }, [](const CHSInput& c) { EXPECT_EQ(c.m_nValue, 777); });
    CloneCase<CHMI>(10,
                    [](CHMI& b) {
                        b.m_nNoDisplay = 1;
                        // The letters repeat after 26 places (i = 26 gives 'A' again, i = 63 gives
                        // 'L'), while the glyph numbers 1000 to 1063 are all different and would
                        // reveal a shifted copy. None of the 64 characters is a zero, so a copy
                        // that relies on a string terminator would not do.
                        for (int i = 0; i < 64; ++i) {
                            b.m_achText[i] = char('A' + i % 26);
                            b.m_anGlyph[i] = 1000 + i;
                        }
                    },
                    [](const CHMI& c) {
                        EXPECT_EQ(c.m_nNoDisplay, 1);
                        for (int i = 0; i < 64; ++i) {
                            EXPECT_EQ(c.m_achText[i], char('A' + i % 26));
                            // Undo and paste must not blank the screen's glyphs.
                            EXPECT_EQ(c.m_anGlyph[i], 1000 + i);
                        }
                    });
    // Six different numbers, so two fields swapped in Clone cannot pass unnoticed.
    CloneCase<CLink>(13,
                     [](CLink& b) { b.m_nStartMode = 1; b.m_nKind = 4; b.m_nFirst = 9; b.m_nMemStart = 17; b.m_nBits = 3; b.m_nSpare = 5; },
                     [](const CLink& c) {
                         EXPECT_EQ(c.m_nStartMode, 1); EXPECT_EQ(c.m_nKind, 4); EXPECT_EQ(c.m_nFirst, 9);
                         EXPECT_EQ(c.m_nMemStart, 17); EXPECT_EQ(c.m_nBits, 3); EXPECT_EQ(c.m_nSpare, 5);
                     });
    // m_fCurrent1 and m_nElapsed1 go along with the settings, although they look like run-time
    // values. Names alone do not tell which fields start afresh.
    CloneCase<CTimer>(20,
                      [](CTimer& b) {
                          b.m_nMode = 6; b.m_nTimeBase1 = 1; b.m_nTimeBase2 = 3; b.m_fPreset1 = 12.5f; b.m_fPreset2 = 99;
                          b.m_nNumber1 = 3; b.m_nNumber2 = 4; b.m_fCurrent1 = 2.5f; b.m_nElapsed1 = 40;
                      },
                      [](const CTimer& c) {
                          EXPECT_EQ(c.m_nMode, 6); EXPECT_EQ(c.m_nTimeBase1, 1); EXPECT_EQ(c.m_nTimeBase2, 3);
                          EXPECT_FLOAT_EQ(c.m_fPreset1, 12.5f); EXPECT_FLOAT_EQ(c.m_fPreset2, 99);
                          EXPECT_EQ(c.m_nNumber1, 3); EXPECT_EQ(c.m_nNumber2, 4);
                          EXPECT_FLOAT_EQ(c.m_fCurrent1, 2.5f); EXPECT_EQ(c.m_nElapsed1, 40);
                      });
    CloneCase<CCounter>(21,
                        [](CCounter& b) {
                            b.m_nMode = 7; b.m_nPreset = 1234; b.m_nUpper = 50; b.m_nLower = 10; b.m_fFixedTime = 1.5f;
                            // m_bRestart is filled with 0 because a fresh counter has it at 1.
                            // Filled with 1, the check below could not tell a reset from a copy.
                            // The current count of 9 is kept, but the active preset and the
                            // current fixed time return to 0.
                            b.m_nNumber = 2; b.m_nCurrent = 9; b.m_bRestart = 0; b.m_nActivePreset = 5;
                            b.m_fCurrentFixedTime = 0.5f;
                        },
                        [](const CCounter& c) {
                            EXPECT_EQ(c.m_nMode, 7); EXPECT_EQ(c.m_nPreset, 1234); EXPECT_EQ(c.m_nUpper, 50);
                            EXPECT_EQ(c.m_nLower, 10); EXPECT_FLOAT_EQ(c.m_fFixedTime, 1.5f); EXPECT_EQ(c.m_nNumber, 2);
                            EXPECT_EQ(c.m_nCurrent, 9);
                            EXPECT_EQ(c.m_bRestart, 1);
                            EXPECT_EQ(c.m_nActivePreset, 0);
                            EXPECT_FLOAT_EQ(c.m_fCurrentFixedTime, 0);
                        });
    CloneCase<CRTC>(22,
                    [](CRTC& b) {
                        b.m_nMode = 2; b.m_nOnWeekday = 1; b.m_nOffWeekday = 5; b.m_strOnYear = "24"; b.m_strOffYear = "25";
                        b.m_nOnDay = 3; b.m_nOnMonth = 4; b.m_nOffDay = 5; b.m_nOffMonth = 6; b.m_nOnHour = 7;
                        // m_nSimOnDay gets the same 3 as m_nOnDay, yet only m_nOnDay may reach the
                        // copy; the simulated day has to be 0 there.
                        b.m_nOnMinute = 8; b.m_nOffHour = 9; b.m_nOffMinute = 10; b.m_nNumber = 11; b.m_nSimOnDay = 3;
                    },
                    [](const CRTC& c) {
                        EXPECT_EQ(c.m_nMode, 2); EXPECT_EQ(c.m_nOnWeekday, 1); EXPECT_EQ(c.m_nOffWeekday, 5);
                        EXPECT_EQ(c.m_strOnYear, "24"); EXPECT_EQ(c.m_strOffYear, "25"); EXPECT_EQ(c.m_nOnDay, 3);
                        EXPECT_EQ(c.m_nOnMonth, 4); EXPECT_EQ(c.m_nOffDay, 5); EXPECT_EQ(c.m_nOffMonth, 6);
                        EXPECT_EQ(c.m_nOnHour, 7); EXPECT_EQ(c.m_nOnMinute, 8); EXPECT_EQ(c.m_nOffHour, 9);
                        EXPECT_EQ(c.m_nOffMinute, 10); EXPECT_EQ(c.m_nNumber, 11); EXPECT_EQ(c.m_nSimOnDay, 0);
                    });
    // The two last values part ways: m_fCurValue1 is kept as 7, while m_fEffectiveRef drops from 8
    // to 0.
    CloneCase<CAnalogCompare>(23,
                              [](CAnalogCompare& b) {
                                  b.m_nMode = 4; b.m_fRefValue = 1.25f; b.m_fAxConst = 2.5f; b.m_fAyConst = 3.75f;
                                  b.m_nAuxParam = 999; b.m_nNumber = 6; b.m_fCurValue1 = 7; b.m_fEffectiveRef = 8;
                              },
                              [](const CAnalogCompare& c) {
                                  EXPECT_EQ(c.m_nMode, 4); EXPECT_FLOAT_EQ(c.m_fRefValue, 1.25f);
                                  EXPECT_FLOAT_EQ(c.m_fAxConst, 2.5f); EXPECT_FLOAT_EQ(c.m_fAyConst, 3.75f);
                                  EXPECT_EQ(c.m_nAuxParam, 999); EXPECT_EQ(c.m_nNumber, 6);
                                  EXPECT_FLOAT_EQ(c.m_fCurValue1, 7); EXPECT_FLOAT_EQ(c.m_fEffectiveRef, 0);
                              });
    CloneCase<CPWM>(11,
                    [](CPWM& b) {
                        // Widths run from 10 to 17 and periods from 20 to 27. The ranges do not
                        // meet, so both a swap of the arrays and a shift by one place show up:
                        // entry 3 must hold 13 and 23.
                        for (int i = 0; i < 8; ++i) { b.m_nWidth[i] = i + 10; b.m_nPeriod[i] = i + 20; b.m_nWidthKind[i] = 2; b.m_nPeriodKind[i] = 6; }
                        b.m_nMode = 2; b.m_nOption = 3; b.m_nReserved = 4; b.m_nEntry = 5;
                    },
                    [](const CPWM& c) {
                        for (int i = 0; i < 8; ++i) {
                            EXPECT_EQ(c.m_nWidth[i], i + 10); EXPECT_EQ(c.m_nPeriod[i], i + 20);
                            EXPECT_EQ(c.m_nWidthKind[i], 2); EXPECT_EQ(c.m_nPeriodKind[i], 6);
                        }
                        EXPECT_EQ(c.m_nMode, 2); EXPECT_EQ(c.m_nOption, 3); EXPECT_EQ(c.m_nReserved, 4);
                        EXPECT_EQ(c.m_nEntry, 0);
                    });
    // Type 12 was already in the loop above for its shared fields; here its own three are checked
    // too.
    CloneCase<CShift>(12, [](CShift& b) { b.m_nTarget = 2; b.m_nCount = 3; b.m_nStart = 40; },
                      [](const CShift& c) { EXPECT_EQ(c.m_nTarget, 2); EXPECT_EQ(c.m_nCount, 3); EXPECT_EQ(c.m_nStart, 40); });
    CloneCase<CV>(33, [](CV& b) { b.m_fValue = 3.14f; b.m_fPrevValue = 1; },
                  [](const CV& c) { EXPECT_FLOAT_EQ(c.m_fValue, 3.14f); EXPECT_FLOAT_EQ(c.m_fPrevValue, 0); });
    CloneCase<CAT>(37, [](CAT& b) { b.m_nValue = 235; }, [](const CAT& c) { EXPECT_EQ(c.m_nValue, 235); });
    CloneCase<CAQ>(38, [](CAQ& b) { b.m_nConstant = 500; b.m_nOutputValue = 9; },
                   [](const CAQ& c) { EXPECT_EQ(c.m_nConstant, 500); EXPECT_EQ(c.m_nOutputValue, 0); });
    // The negative preset makes sure the sign survives. The output state of 1 checked below is the
    // one FillBase wrote.
    CloneCase<CDR>(39, [](CDR& b) { b.m_nPreset = -5; b.m_nCurValue = 6; b.m_nNumber = 7; b.m_fCurValue = 2.5f; },
                   [](const CDR& c) {
                       EXPECT_EQ(c.m_nPreset, -5); EXPECT_EQ(c.m_nCurValue, 6); EXPECT_EQ(c.m_nNumber, 7);
                       EXPECT_EQ(c.m_nOutput, 1); // the register keeps its output state
                       EXPECT_FLOAT_EQ(c.m_fCurValue, 2.5f); // and its current value, which the file keeps
                   });
    CloneCase<CAS>(50, [](CAS& b) { b.m_nValue1 = 1; b.m_nValue2 = 2; b.m_nValue3 = 3; b.m_nCurrent = 4; b.m_nNumber = 5; },
                   [](const CAS& c) {
                       EXPECT_EQ(c.m_nValue1, 1); EXPECT_EQ(c.m_nValue2, 2); EXPECT_EQ(c.m_nValue3, 3);
                       EXPECT_EQ(c.m_nCurrent, 4); EXPECT_EQ(c.m_nNumber, 5);
                   });
    CloneCase<CMD>(51, [](CMD& b) { b.m_nValue1 = 7; b.m_nValue2 = 8; b.m_nValue3 = 9; b.m_nCurValue = 10; b.m_nNumber = 11; },
                   [](const CMD& c) {
                       EXPECT_EQ(c.m_nValue1, 7); EXPECT_EQ(c.m_nValue2, 8); EXPECT_EQ(c.m_nValue3, 9);
                       EXPECT_EQ(c.m_nCurValue, 10); EXPECT_EQ(c.m_nNumber, 11);
                   });
    CloneCase<CPID>(52,
                    [](CPID& b) {
                        b.m_nNumber = 1; b.m_nSV = 2; b.m_nPV = 3; b.m_nTs = 4; b.m_nKp = 5; b.m_nTi = 6; b.m_nTd = 7;
                        // The current value 9 is kept, but the previous error and the output must
                        // be 0 in the copy, so a pasted block does not carry on from the
                        // original's last step.
                        b.m_nMode = 8; b.m_nCurrent = 9; b.m_nPrevError = 10; b.m_fOutput = 11;
                    },
                    [](const CPID& c) {
                        EXPECT_EQ(c.m_nNumber, 1); EXPECT_EQ(c.m_nSV, 2); EXPECT_EQ(c.m_nPV, 3); EXPECT_EQ(c.m_nTs, 4);
                        EXPECT_EQ(c.m_nKp, 5); EXPECT_EQ(c.m_nTi, 6); EXPECT_EQ(c.m_nTd, 7); EXPECT_EQ(c.m_nMode, 8);
                        EXPECT_EQ(c.m_nCurrent, 9); EXPECT_EQ(c.m_nPrevError, 0); EXPECT_FLOAT_EQ(c.m_fOutput, 0);
                    });
    CloneCase<CMX>(53,
                   [](CMX& b) { b.m_nNumber = 1; b.m_nReserved = 2; b.m_nCurValue = 3; b.m_nValue1 = 4; b.m_nValue2 = 5; b.m_nValue3 = 6; b.m_nValue4 = 7; b.m_nMode = 8; },
                   [](const CMX& c) {
                       EXPECT_EQ(c.m_nNumber, 1); EXPECT_EQ(c.m_nReserved, 2); EXPECT_EQ(c.m_nCurValue, 3);
                       EXPECT_EQ(c.m_nValue1, 4); EXPECT_EQ(c.m_nValue2, 5); EXPECT_EQ(c.m_nValue3, 6);
                       EXPECT_EQ(c.m_nValue4, 7); EXPECT_EQ(c.m_nMode, 8);
                   });
    // The offset is negative to check its sign, and m_fPosition is the only field filled here that
    // must fall back to 0.
    CloneCase<CAR>(54,
                   [](CAR& b) {
                       b.m_nMode = 2; b.m_nNumber = 3; b.m_nCurrent = 4; b.m_nLevel1 = 5; b.m_nLevel2 = 6; b.m_nMaxLevel = 7;
                       b.m_nStartLevel = 8; b.m_nRate = 9; b.m_fGain = 1.5f; b.m_nOffset = -3; b.m_nChoice = 2; b.m_fPosition = 44;
                   },
                   [](const CAR& c) {
                       EXPECT_EQ(c.m_nMode, 2); EXPECT_EQ(c.m_nNumber, 3); EXPECT_EQ(c.m_nCurrent, 4);
                       EXPECT_EQ(c.m_nLevel1, 5); EXPECT_EQ(c.m_nLevel2, 6); EXPECT_EQ(c.m_nMaxLevel, 7);
                       EXPECT_EQ(c.m_nStartLevel, 8); EXPECT_EQ(c.m_nRate, 9); EXPECT_FLOAT_EQ(c.m_fGain, 1.5f);
                       EXPECT_EQ(c.m_nOffset, -3); EXPECT_EQ(c.m_nChoice, 2); EXPECT_FLOAT_EQ(c.m_fPosition, 0);
                   });
    // 0xFFFF would turn into -1 in a signed 16-bit field, so the address needs a wider or unsigned
    // one. Unlike the current values of several other classes, m_nCurData is not kept.
    CloneCase<CMU>(57,
                   [](CMU& b) { b.m_nNumber = 1; b.m_nSlaveId = 0x7F; b.m_nMode = 5; b.m_nAddressReg = 12; b.m_nAddress = 0xFFFF; b.m_nDataReg = 240; b.m_nCurData = 9; },
                   [](const CMU& c) {
                       EXPECT_EQ(c.m_nNumber, 1); EXPECT_EQ(c.m_nSlaveId, 0x7F); EXPECT_EQ(c.m_nMode, 5);
                       EXPECT_EQ(c.m_nAddressReg, 12); EXPECT_EQ(c.m_nAddress, 0xFFFF); EXPECT_EQ(c.m_nDataReg, 240);
                       EXPECT_EQ(c.m_nCurData, 0);
                   });
    // 0xA5C3 is 42435, above the signed 16-bit limit of 32767; squeezed into such a field it would
    // read back as -23101.
    CloneCase<CBL>(58, [](CBL& b) { b.m_nTable = 0xA5C3; }, [](const CBL& c) { EXPECT_EQ(c.m_nTable, 0xA5C3); });

    CSplitBlock split;
    FillBase(split);
    // The block is built directly, not by a factory, so the type is set by hand before cloning.
    // FillBase does not touch it.
    split.m_nType = BT_SPLIT;
    split.m_nHalf = 1;
    std::unique_ptr<CItemBase> sc(split.Clone());
    CheckBase(split, *sc);
    // A cast to a reference throws std::bad_cast if the copy is not a CSplitBlock, and the test
    // framework reports that as a failure. The half must be copied, since it tells the two points
    // of a pair apart.
    EXPECT_EQ(dynamic_cast<CSplitBlock&>(*sc).m_nHalf, 1);
}

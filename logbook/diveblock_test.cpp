/*
 * Tests the dive's data block and the stream form of the descriptors that describe it. The first
 * test edits string fields inside the block and takes the result into a fresh dive. The second
 * stores a descriptor and a choice list in memory, reads them back and checks the keys.
 */
#include "logbook/diveblock.h"

#include <gtest/gtest.h>

#include "logbook/divedef.h"

namespace {

TEST(DiveBlock, FieldsRoundTripThroughTheBlock) {
  TDive d;
  d.Date = 155758;
  d.StartTime = 605;
  d.Text1 = "Blue Hole";
  d.AltitudeClass = 2;
  d.WaterTemp = -150;
  d.DiveType = 0x0104;
  d.Activities = 0x0801;
  d.ActivityText = "Kelp";
  d.Text4 = "note";
  d.ComputerFlags = 0x21;
  std::vector<uint8_t> block = DiveToBlock(d);
  ASSERT_EQ(block.size(), DiveBlockSize);
  EXPECT_EQ(GetU16(block.data() + 4), 605);
  EXPECT_EQ(GetRecordString(block.data() + 6), "Blue Hole");
  EXPECT_EQ(GetU32(block.data() + 10), 0u);  // nil Text2
  EXPECT_EQ(block[14], 2);
  EXPECT_EQ(GetU16(block.data() + 47), 0x21);
  // Setting an empty string turns the reference to 0, while the next line gives a nil field its
  // first reference.
  SetRecordString(block.data() + 6, "");
  SetRecordString(block.data() + 10, "Second");
  TDive back;
  BlockToDive(block, back);
  EXPECT_EQ(back.Text1, "");
  EXPECT_EQ(back.Text2, "Second");
  EXPECT_EQ(back.WaterTemp, -150);
  EXPECT_EQ(back.ActivityText, "Kelp");
  EXPECT_EQ(back.Text4, "note");
  EXPECT_EQ(back.DiveType, 0x0104);
  EXPECT_EQ(back.Date, 155758);
}

TEST(DiveDefinitions, StreamFormAndKeys) {
  // Reading objects back by type needs their loaders registered first.
  RegisterDiveDefTypes();
  TDiveDefRec def;
  def.Kind = dkNumber;
  def.Width = 5;
  def.Size = 2;
  def.Caption = "~D~epth";
  def.Conversion = 1;
  TMemoryStream s;
  s.Put(&def);
  // Store writes 6 single bytes, a caption of fixed length 21 and 3 more single bytes.
  EXPECT_EQ(s.Data.size(), 2u + 6 + 21 + 3);
  s.Seek(0);
  auto back = s.GetAs<TDiveDefRec>();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Caption, "~D~epth");
  EXPECT_EQ(back->BlockSize(), 2);
  TDiveDefRec text;
  text.Kind = dkMultiLineText;
  text.Size = 255;
  EXPECT_EQ(text.BlockSize(), 4);
  EXPECT_EQ(DiveDefKey(0), "DiveDefRec0");
  // The key adds the index to the character 0, so 10 gives code 58, the colon, and 21 gives code
  // 69, E.
  EXPECT_EQ(DiveDefKey(10), "DiveDefRec:");
  EXPECT_EQ(DiveDefKey(21), "DiveDefRecE");
  EXPECT_EQ(ChoiceListKey(2, 1), "ListDef21");

  TChoiceList list;
  list.Items = {"Sea level", "1000 m"};
  TMemoryStream ls;
  ls.Put(&list);
  ls.Seek(0);
  auto listBack = ls.GetAs<TChoiceList>();
  ASSERT_TRUE(listBack);
  EXPECT_EQ(listBack->At(1), "1000 m");
  EXPECT_EQ(listBack->At(2), "");
}

}  // namespace

// The program's document: its record in every version (and what reading an
// old or damaged one gives), its standard and options, the workspace's
// questions it answers, and opening and saving by file type.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <sys/stat.h>

#include "bastradoc.h"
#include "bastraprintinfo.h"
#include "bastramodule.h"
#include "borehole.h"
#include "bs8002.h"
#include "layer.h"
#include "prop.h"
#include "record_checks.h"
#include "soiltypes.h"
#include "stage.h"
#include "workspace_test.h"

namespace {

// A scenario that counts how often its results are cleared.
class CountingScenario : public TestScenario {
 public:
  using TestScenario::TestScenario;
  void ClearResults() override { ++cleared; }
  int cleared = 0;
};

std::string Word(uint32 v) {
  return BodyBytes([v](opstream &o) { o.writeWord32(v); });
}

std::string OptionsRecord(uint32 method, uint32 choice) {
  return BodyBytes([&](opstream &o) {
    o.writeString("DesignOptions");
    o.writeWord32(1);
    o.writeWord32(8);
    o.writeWord32(method);
    o.writeWord32(choice);
  });
}

std::string StandardPointer(const DesignStandard &s) {
  return BodyBytes([&](opstream &o) { DesignStandard::writePtr(o, &s); });
}

// A stream of one pointer record made a stream of the record in place
// (without the pointer tag).
std::string InPlace(const std::string &pointerStream) {
  const std::size_t header = omemstream().Size();
  return pointerStream.substr(0, header) + pointerStream.substr(header + 1);
}

// A document record of an older version as the earlier programs wrote it:
// the workspace part of class version 1 (objects and project information,
// no datum), the raw datum, the standard, and from version 2 the options.
std::string OldDocument(uint32 version, const std::vector<const EngineeringObject *> &objects,
                        const std::string &standard, const std::string &options) {
  std::string body = BodyBytes([&](opstream &o) {
    o.writeWord32(1);
    o.writeWord32(static_cast<uint32>(objects.size()));
    for (const EngineeringObject *obj : objects) EngineeringObject::writePtr(o, obj);
    ProjectInfo info;
    ProjectInfo::writeRef(o, info);
    o.writeDouble(12.5);
  });
  body += standard;
  if (version >= 2) body += options;
  return InPlace(StreamWithObject("BastraDoc", version, body));
}

void ReadInto(BastraDoc &doc, const std::string &bytes) {
  imemstream is(bytes);
  doc.Read(is);
}

class BastraDocTest : public WorkspaceTest {};

TEST_F(BastraDocTest, WritesVersionThreeOfWorkspacePartStandardAndDefaultOptions) {
  BastraDoc doc;
  omemstream os;
  doc.Write(os);
  std::string body = BodyBytes([&](opstream &o) { WriteBaseObject<QVNDocument>(&doc, o); });
  EXPECT_EQ(body.substr(0, 4), Word(3));
  body += StandardPointer(BS8002Amd0()) + OptionsRecord(0, 0);
  EXPECT_EQ(os.Buffer(), InPlace(StreamWithObject("BastraDoc", 3, body)));
}

TEST_F(BastraDocTest, RecordsOfEveryVersionRead) {
  struct Case {
    uint32 version;
    bool rawDatum;
    bool defaultOptions;
  };
  for (const Case c : {Case{2, true, false}, Case{1, true, true}, Case{0, true, true}}) {
    SCOPED_TRACE("version " + std::to_string(c.version));
    std::string bytes;
    {
      Borehole listed("Borehole 1");
      auto orphan = std::make_unique<Borehole>("Borehole 1");
      Stage stage("Stage 1", true);
      ASSERT_TRUE(stage.Add(orphan.get(), 0));
      bytes = OldDocument(c.version, {&listed, &stage}, StandardPointer(BS8002Amd2NoMinimumSurcharge()), OptionsRecord(2, 7));
    }

    BastraDoc doc;
    ReadInto(doc, bytes);
    EXPECT_DOUBLE_EQ(doc.OrdnanceDatum().Value(), 12.5);
    EXPECT_EQ(doc.GetDesignStandard()->StreamableName(), BS8002Amd2NoMinimumSurcharge().StreamableName());
    EXPECT_EQ(doc.GetDesignOptions().DisplacementMethod(), c.defaultOptions ? 0 : 2);
    EXPECT_EQ(doc.GetDesignOptions().PropLoadEnvelopeChoice(), c.defaultOptions ? 0 : 7);
    // The stage's borehole that the list lacked joins it under a free name.
    std::vector<std::string> names;
    for (const EngineeringObject *o : doc.Objects()) names.push_back(o->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Borehole 1", "Stage 1", "Borehole 2"}));
    const auto *readStage = dynamic_cast<const Stage *>(*std::next(doc.Objects().begin()));
    ASSERT_NE(readStage, nullptr);
    EXPECT_EQ(readStage->GetBorehole(0), doc.Objects().back());
    EXPECT_TRUE(prompter.boxes.empty());
  }
}

TEST_F(BastraDocTest, SavedDocumentReadsBackWithItsStandardAndOptions) {
  BastraDoc doc;
  doc.OrdnanceDatum(QVNDocument::Length(3.0));
  doc.SetDesignStandard(new BS8002Amd2NoMinimumSurcharge);
  omemstream os;
  doc.Write(os);
  BastraDoc back;
  ReadInto(back, os.Buffer());
  EXPECT_EQ(back.GetDesignStandard()->StreamableName(), BS8002Amd2NoMinimumSurcharge().StreamableName());
  EXPECT_DOUBLE_EQ(back.OrdnanceDatum().Value(), 3.0);
}

TEST_F(BastraDocTest, OldStandardIsReplacedAndSavedAsAmendmentZero) {
  OldBS8002 old;
  BastraDoc doc;
  ReadInto(doc, OldDocument(2, {}, StandardPointer(old), OptionsRecord(1, 3)));
  EXPECT_NE(dynamic_cast<const BS8002Amd0 *>(doc.GetDesignStandard()), nullptr);
  EXPECT_EQ(doc.GetDesignOptions().DisplacementMethod(), 1);
  EXPECT_TRUE(prompter.boxes.empty());
  omemstream os;
  doc.Write(os);
  EXPECT_NE(os.Buffer().find(StandardPointer(BS8002Amd0())), std::string::npos);
}

TEST_F(BastraDocTest, UnreadableStandardRecordGivesAmendmentZeroAndOneNotice) {
  const std::string damagedBody = StandardPointer(BS8002Amd2NoMinimumSurcharge()).substr(0, 1 + 4 + BS8002Amd2NoMinimumSurcharge().StreamableName().size() + 4) +
                                  Word(3) + "abc";
  const std::string cases[] = {
      BodyBytes([](opstream &o) {
        o.writeByte(1);
        o.writeString("NoSuchStandard");
        o.writeWord32(1);
        o.writeWord32(4);
        o.writeWord32(99);
      }),
      damagedBody,  // a complete record whose body its reader cannot read
  };
  for (const std::string &standard : cases) {
    prompter.boxes.clear();
    BastraDoc doc;
    doc.SetDesignStandard(new BS8002Amd2NoMinimumSurcharge);
    ReadInto(doc, OldDocument(2, {}, standard, OptionsRecord(3, 9)));
    EXPECT_NE(dynamic_cast<const BS8002Amd0 *>(doc.GetDesignStandard()), nullptr);
    // The options behind the skipped record are still read.
    EXPECT_EQ(doc.GetDesignOptions().DisplacementMethod(), 3);
    EXPECT_EQ(doc.GetDesignOptions().PropLoadEnvelopeChoice(), 9);
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text.rfind(BastraString(19698), 0), 0u) << prompter.boxes[0].text;
  }
}

TEST_F(BastraDocTest, DamagedRecordIsRefusedAndKeepsTheStandard) {
  BastraDoc saved;
  saved.SetDesignStandard(new BS8002Amd2NoMinimumSurcharge);
  saved.Add(new Borehole("B"));
  omemstream os;
  saved.Write(os);
  BastraDoc doc;
  doc.SetDesignStandard(new BS8002Amd2NoMinimumSurcharge);
  const DesignStandard *before = doc.GetDesignStandard();
  ExpectHostileStreamsRefused(os.Buffer(), [&](const std::string &bytes) {
    BastraDoc fresh;
    ReadInto(fresh, bytes);
  });
  // Options of a class it does not know, after a standard it could not
  // read: the read fails, the document keeps its standard, and the user is
  // told of the failure alone (by the file reader), not of the standard.
  prompter.boxes.clear();
  const std::string unknownOptions = BodyBytes([](opstream &o) {
    o.writeString("NoOptions");
    o.writeWord32(1);
    o.writeWord32(0);
  });
  const std::string unknownStandard = BodyBytes([](opstream &o) {
    o.writeByte(1);
    o.writeString("NoSuchStandard");
    o.writeWord32(1);
    o.writeWord32(0);
  });
  EXPECT_THROW(ReadInto(doc, OldDocument(2, {}, unknownStandard, unknownOptions)), TXStreamError);
  EXPECT_EQ(doc.GetDesignStandard(), before);
  EXPECT_TRUE(prompter.boxes.empty());
}

TEST_F(BastraDocTest, ChoosingAStandardClearsResultsMarksModifiedAndNotifies) {
  BastraDoc doc;
  auto *stage = new CountingScenario("Stage 1");
  doc.Add(stage);
  doc.SetDirty(false);
  RecordingView view(doc);
  doc.SetDesignStandard(new BS8002Amd2NoMinimumSurcharge);
  EXPECT_EQ(stage->cleared, 1);
  EXPECT_TRUE(doc.IsDirty());
  EXPECT_EQ(view.events, std::vector<int>{vnDataChanged});
  EXPECT_NE(dynamic_cast<const BS8002Amd2NoMinimumSurcharge *>(doc.GetDesignStandard()), nullptr);
}

TEST_F(BastraDocTest, ANewDocumentHoldsTheProgramsPrintSettingsUnmodified) {
  // No layout file in the folder: the factory layout.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "bastra_no_layouts";
  std::filesystem::remove_all(folder);
  IDEPrintInfo::SetLayoutFolder(folder.string());
  BastraDoc doc;
  IDEPrintInfo::SetLayoutFolder("");
  EXPECT_FALSE(doc.IsDirty());
  auto *settings = dynamic_cast<BastraPrintInfo *>(&doc.GetPrintInfo());
  ASSERT_NE(settings, nullptr);
  EXPECT_FALSE(settings->GetProperties().empty());
  EXPECT_EQ(settings->GetDrawingDimensions().size(), 20u);
}

// A list that names a borehole but not its layers, or a layer but not its
// soil: what the record brought joins the document after the list, in the
// order it was read, so nothing is left without an owner. A damaged file
// deletes every one of them again (the sanitizer build sees any left).
TEST_F(BastraDocTest, ObjectsThatOnlyAListedBoreholeOrLayerBroughtJoinTheDocument) {
  using Ratio = Layer::Ratio;
  std::string bytes, layerOnly;
  {
    // Declared before the documents, which own only what they list.
    Sand sand("Dense sand");
    Clay clay("Stiff clay");
    DrainedLayer upper("Upper sand", Length(2.5), Angle(0.0), Ratio(1.0), &sand);
    BastraDoc saved;
    auto *borehole = new Borehole("BH 1");
    auto *lower = new DrainedLayer("Lower sand", Length(6.0), Angle(0.0), Ratio(1.0), &sand);
    borehole->AddLayer(&upper);
    borehole->AddLayer(lower);
    saved.Add(borehole);
    saved.Add(lower);
    omemstream os;
    saved.Write(os);
    bytes = os.Buffer();
    BastraDoc savedLayer;
    savedLayer.Add(new UndrainedLayer("Clay", Length(4.0), Angle(0.0), Ratio(2.0), &clay));
    omemstream ol;
    savedLayer.Write(ol);
    layerOnly = ol.Buffer();
  }
  auto names = [](const BastraDoc &doc) {
    std::vector<std::string> n;
    for (const EngineeringObject *o : doc.Objects()) n.push_back(o->Name());
    return n;
  };
  BastraDoc doc;
  ReadInto(doc, bytes);
  // The lower layer is listed (a reference to the one the borehole brought).
  EXPECT_EQ(names(doc), (std::vector<std::string>{"BH 1", "Lower sand", "Upper sand", "Dense sand"}));
  const auto *read = dynamic_cast<const Borehole *>(doc.Objects().front());
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->Layers().size(), 2u);
  EXPECT_EQ(read->Layers().front(), *std::next(doc.Objects().begin(), 2));
  EXPECT_EQ(read->Layers().front()->GetSoil(), doc.Objects().back());

  BastraDoc single;
  ReadInto(single, layerOnly);
  EXPECT_EQ(names(single), (std::vector<std::string>{"Clay", "Stiff clay"}));

  ExpectHostileStreamsRefused(bytes, [](const std::string &damaged) {
    BastraDoc fresh;
    ReadInto(fresh, damaged);
  });
}

TEST_F(BastraDocTest, AcceptsEveryObjectButStagesAndSoils) {
  BastraDoc doc;
  Stage stage(streamableInit);
  Sand soil(streamableInit);
  DrainedLayer layer(streamableInit);
  HorizontalProp prop(streamableInit);
  EXPECT_FALSE(doc.CanAccept(&stage));
  EXPECT_FALSE(doc.CanAccept(&soil));
  EXPECT_TRUE(doc.CanAccept(&layer));
  EXPECT_TRUE(doc.CanAccept(&prop));
}

TEST_F(BastraDocTest, GroupAndPrintListsInTheirOrder) {
  BastraDoc doc;
  TStringArray groups, printGroups, pictures, results;
  doc.GetFolderNames(groups);
  doc.GetPrintObjectTypes(printGroups);
  doc.GetPrintPictureNames(pictures);
  doc.GetPrintResultNames(results);
  EXPECT_EQ(groups, (TStringArray{"Construction Stages", "Ground Profiles", "Excavations", "Soils", "Layers",
                                  "Boreholes", "Water Tables", "Retaining Walls", "Props", "Anchors", "Surcharges",
                                  "Imposed Loads"}));
  EXPECT_EQ(printGroups, groups);
  EXPECT_EQ(pictures, (TStringArray{"Drawing Board", "Earth Pressures", "Structural Forces", "Peck's Envelope",
                                    "Displacements", "Durability"}));
  EXPECT_EQ(results, (TStringArray{"Earth Pressures", "Required Embedment", "Structural Forces", "Peck's Envelope",
                                   "Base Stability", "Displacements", "Messages"}));
  EXPECT_FALSE(doc.InformUser(nullptr));
  ASSERT_EQ(prompter.boxes.size(), 1u);
  EXPECT_EQ(prompter.boxes[0].text, "This feature is coming in a later release of the program");
}

// ---------------------------------------------------------------- files

// What the template question answers, and how often it was asked.
struct TemplateAnswer {
  bool ok = true;
  std::string description = "Cofferdam";
  std::string picture;
  int asked = 0;
};
TemplateAnswer answer;

bool AnswerTemplate(std::string &description, std::string &picture) {
  ++answer.asked;
  description = answer.description;
  picture = answer.picture;
  return answer.ok;
}

class BastraFileTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    WorkspaceTest::SetUp();
    answer = TemplateAnswer();
    old_ = BastraDoc::SetTemplateQuestion(&AnswerTemplate);
  }
  void TearDown() override {
    BastraDoc::SetTemplateQuestion(old_);
    WorkspaceTest::TearDown();
  }
  // A saved document with one borehole and the standard BS 8002 amd. 2.
  std::string SaveOne(const std::string &file) {
    BastraDoc doc;
    doc.SetDocPath(Path(file).c_str());
    doc.SetDesignStandard(new BS8002Amd2NoMinimumSurcharge);
    doc.Add(new Borehole("Kept"));
    EXPECT_TRUE(doc.SaveByType("QZD"));
    return Path(file);
  }

 private:
  BastraDoc::TemplateQuestion old_ = nullptr;
};

TEST_F(BastraFileTest, OpensAndSavesByExtensionWithoutRegardToCase) {
  const std::string path = SaveOne("one.qzd");
  const std::string bytes = Slurp(path);
  struct Case {
    const char *ext;
    bool handled;
  };
  for (const Case c : {Case{"QZD", true}, Case{"qzd", true}, Case{"QZT", true}, Case{"JOB", false},
                       Case{"TXT", false}}) {
    SCOPED_TRACE(c.ext);
    BastraDoc doc;
    doc.SetDocPath(path.c_str());
    EXPECT_EQ(doc.OpenByType(c.ext), c.handled);
    EXPECT_EQ(doc.Objects().size(), c.handled ? 1u : 0u);
    if (c.handled) EXPECT_NE(dynamic_cast<const BS8002Amd2NoMinimumSurcharge *>(doc.GetDesignStandard()), nullptr);
    if (std::string(c.ext) != "QZT") {
      doc.SetDirty();
      EXPECT_EQ(doc.SaveByType(c.ext), c.handled);
      EXPECT_EQ(Slurp(path), bytes);  // the same document written again, or nothing written
    }
  }
  EXPECT_EQ(answer.asked, 0);
}

// Documents damaged in the field by a value no setter accepts: each is the
// damaged-document message naming the field, and opens nothing; the
// document they came from opens.
TEST_F(BastraFileTest, DocumentsHoldingValuesTheSettersRefuseDoNotOpen) {
  struct Case {
    const char *file;
    const char *field;  // empty: the file opens
  };
  for (const Case c : {Case{"original.qzd", ""}, Case{"wallheight_nan.qzd", "Wall: depth of toe"},
                       Case{"wallwidth_inf.qzd", "width"}, Case{"unitwt_zero.qzd", "Soil: "},
                       Case{"excdepth_neg.qzd", "Excavation: depth"}}) {
    SCOPED_TRACE(c.file);
    const std::string path = Path(c.file);
    std::filesystem::copy_file(std::filesystem::path(BASTRA_TEST_DIR) / "data" / c.file, path,
                               std::filesystem::copy_options::overwrite_existing);
    BastraDoc doc;
    doc.SetDocPath(path.c_str());
    if (!*c.field) {
      EXPECT_TRUE(doc.OpenByType("QZD"));
      EXPECT_FALSE(doc.Objects().empty());
      continue;
    }
    const std::string text = ThrownMessage<Exception>([&] { doc.OpenByType("QZD"); });
    EXPECT_EQ(text.rfind(IdeString(IdeStrings::DamagedDocument), 0), 0u) << text;
    EXPECT_NE(text.find(c.field), std::string::npos) << text;
    EXPECT_TRUE(doc.Objects().empty());
  }
}

TEST_F(BastraFileTest, OpeningAFileThatIsGoneSaysSo) {
  BastraDoc doc;
  doc.SetDocPath(Path("gone.qzd").c_str());
  EXPECT_EQ(ThrownMessage<Exception>([&] { doc.OpenByType("QZD"); }), BastraString(18115));
}

// A name of something that is not a regular file (a FIFO, a folder, a link
// to either, a loop of links) is not "gone": the message says what it is,
// and nothing is opened (a FIFO with no writer would block the reader).
TEST_F(BastraFileTest, OpeningWhatIsNotARegularFileSaysSo) {
  ASSERT_EQ(::mkfifo(Path("pipe.qzd").c_str(), 0600), 0);
  std::filesystem::create_directory(Path("folder.job"));
  std::filesystem::create_symlink("pipe.qzd", Path("to-pipe.job"));
  std::filesystem::create_symlink("loop-b.qzd", Path("loop-a.qzd"));
  std::filesystem::create_symlink("loop-a.qzd", Path("loop-b.qzd"));
  for (const char *name : {"pipe.qzd", "folder.job", "to-pipe.job", "loop-a.qzd"}) {
    for (const char *type : {"QZD", "JOB"}) {
      SCOPED_TRACE(std::string(name) + " as " + type);
      BastraDoc doc;
      doc.SetDocPath(Path(name).c_str());
      EXPECT_EQ(ThrownMessage<Exception>([&] { doc.OpenByType(type); }), Path(name) + " is not a regular file");
      EXPECT_TRUE(doc.Objects().empty());
    }
  }
  EXPECT_EQ(std::filesystem::symlink_status(Path("pipe.qzd")).type(), std::filesystem::file_type::fifo);
}

TEST_F(BastraFileTest, TemplatePictureFromFileOldHeaderOrTheDefault) {
  BastraDoc doc;
  const std::string path = Path("t.qzt");
  doc.SetDocPath(path.c_str());
  // No picture file, no picture yet: the program's default picture.
  ASSERT_TRUE(doc.SaveByType("QZT"));
  EXPECT_EQ(QVNDocument::ReadDocHeader(path.c_str()).Type(), QVNDocument::Template);
  EXPECT_EQ(QVNDocument::ReadDocHeader(path.c_str()).Description(), "Cofferdam");
  const QVNDib standard(*BastraModule::Instance(), 122);
  ASSERT_NE(doc.GetHeader().Bitmap(), nullptr);
  EXPECT_EQ(doc.GetHeader().Bitmap()->Block(), standard.Block());
  EXPECT_EQ(doc.GetDocPath(), "");  // a saved template leaves the document untitled

  // A picture file named that exists: its picture.
  std::unique_ptr<QVNDib> tiny(TinyPicture());
  std::string file = "BM";
  const auto &block = tiny->Block();
  const uint32 total = 14 + static_cast<uint32>(block.size());
  for (uint32 v : {total, 0u, 54u})
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  file.append(block.begin(), block.end());
  ASSERT_EQ(file.size(), total);
  Spit(Path("tiny.bmp"), file);
  answer.picture = Path("tiny.bmp");
  doc.SetDocPath(path.c_str());
  ASSERT_TRUE(doc.SaveByType("QZT"));
  EXPECT_EQ(doc.GetHeader().Bitmap()->Block(), tiny->Block());

  // A picture file that is gone: the picture the header has.
  answer.picture = Path("missing.bmp");
  doc.SetDocPath(path.c_str());
  ASSERT_TRUE(doc.SaveByType("QZT"));
  EXPECT_EQ(doc.GetHeader().Bitmap()->Block(), tiny->Block());
  EXPECT_EQ(QVNDocument::ReadDocHeader(path.c_str()).Bitmap()->Block(), tiny->Block());
}

TEST_F(BastraFileTest, CancelledOrFailedTemplateSaveLeavesFileAndHeader) {
  const std::string path = SaveOne("keep.qzt");
  const std::string bytes = Slurp(path);
  BastraDoc doc;
  doc.SetDocPath(path.c_str());
  answer.ok = false;
  EXPECT_FALSE(doc.SaveByType("QZT"));
  EXPECT_EQ(Slurp(path), bytes);
  EXPECT_EQ(doc.GetDocPath(), path);

  // A folder that is not there: the save fails and the header is the old one.
  answer.ok = true;
  doc.SetDocPath(Path("no/such/folder/t.qzt").c_str());
  EXPECT_THROW(doc.SaveByType("QZT"), TXBase);
  EXPECT_EQ(doc.GetHeader().Type(), QVNDocument::Document);
  EXPECT_EQ(doc.GetHeader().Description(), "");
  EXPECT_EQ(doc.GetHeader().Bitmap(), nullptr);
}

}  // namespace

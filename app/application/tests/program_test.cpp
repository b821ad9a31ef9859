// The program bastra32 as the desktop meets it: started without a display
// it says why and ends with status 2; its desktop entry passes the
// desktop's own check; its file types are recognised by a MIME database
// built from its shared-mime-info package.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QMimeDatabase>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = fs::path(BASTRA_TEST_DIR) / ".." / ".." / "..";

struct Outcome {
  int status = -1;  // the exit status; -1 when the program did not end normally
  std::string err;
};

// Runs a program with exactly the environment given, collecting its error
// stream.
Outcome RunProgram(const std::vector<std::string> &args, const std::vector<std::string> &env) {
  int pipeFd[2];
  if (pipe(pipeFd) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFd[1], 2);
    close(pipeFd[0]);
    close(pipeFd[1]);
    std::vector<char *> argv, envp;
    for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
    for (const std::string &e : env) envp.push_back(const_cast<char *>(e.c_str()));
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  close(pipeFd[1]);
  Outcome out;
  char buffer[512];
  for (ssize_t n; (n = read(pipeFd[0], buffer, sizeof buffer)) > 0;) out.err.append(buffer, static_cast<size_t>(n));
  close(pipeFd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) out.status = WEXITSTATUS(status);
  return out;
}

std::string Tool(const std::string &name) {
  for (const char *dir : {"/usr/bin", "/bin", "/usr/local/bin"})
    if (fs::exists(fs::path(dir) / name)) return (fs::path(dir) / name).string();
  return {};
}

std::vector<std::string> BaseEnvironment() {
  std::vector<std::string> env = {"PATH=/usr/bin:/bin"};
  if (const char *home = std::getenv("HOME")) env.push_back(std::string("HOME=") + home);
  if (const char *asan = std::getenv("ASAN_OPTIONS")) env.push_back(std::string("ASAN_OPTIONS=") + asan);
  return env;
}

TEST(ProgramTest, WithoutADisplayItSaysSoInOneSentenceAndEndsWithStatusTwo) {
  ASSERT_TRUE(fs::exists(BASTRA32_PROGRAM));
  // Set but empty is as good as unset.
  for (const std::vector<std::string> &extra :
       {std::vector<std::string>{}, std::vector<std::string>{"DISPLAY=", "WAYLAND_DISPLAY="}}) {
    std::vector<std::string> env = BaseEnvironment();
    env.insert(env.end(), extra.begin(), extra.end());
    const Outcome out = RunProgram({BASTRA32_PROGRAM}, env);
    EXPECT_EQ(out.status, 2);
    EXPECT_EQ(out.err, "bastra32 needs a display: none of DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM is set.\n");
  }
}

TEST(ProgramTest, DesktopEntryPassesTheDesktopsCheck) {
  const std::string validate = Tool("desktop-file-validate");
  if (validate.empty()) GTEST_SKIP() << "desktop-file-validate (desktop-file-utils) is not installed";
  const fs::path entry = kSource / "desktop" / "bastra32.desktop";
  const Outcome out = RunProgram({validate, entry.string()}, BaseEnvironment());
  EXPECT_EQ(out.status, 0) << out.err;
  EXPECT_EQ(out.err, "");
  std::ifstream in(entry);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\nExec=bastra32 %F\n"), std::string::npos);
  EXPECT_NE(text.find("application/x-bastra-document;"), std::string::npos);
}

// A MIME database of the package alone, in a folder of its own; Qt reads it
// from XDG_DATA_DIRS (set before the first look-up of the process).
TEST(ProgramTest, MimeDatabaseTypesTheProgramsFiles) {
  const std::string update = Tool("update-mime-database");
  if (update.empty()) GTEST_SKIP() << "update-mime-database (shared-mime-info) is not installed";
  const char *tmp = std::getenv("BASTRA_TEST_TMP");
  const fs::path root = fs::path(tmp ? tmp : fs::temp_directory_path().string()) / "bastra32_mime";
  fs::remove_all(root);
  fs::create_directories(root / "data" / "mime" / "packages");
  fs::copy_file(kSource / "desktop" / "bastra32-mime.xml", root / "data" / "mime" / "packages" / "bastra32.xml");
  // The system's own database too: the program's types must win over it.
  ASSERT_EQ(RunProgram({update, (root / "data" / "mime").string()}, BaseEnvironment()).status, 0);

  auto write = [&](const std::string &name, const std::string &bytes) {
    std::ofstream(root / name, std::ios::binary) << bytes;
    return QString::fromStdString((root / name).string());
  };
  const std::string stream("BSTR\x01\x00\x01", 7);
  const std::string job = "[QVM Bastra]\r\nVersion=2.x\r\n";
  setenv("XDG_DATA_DIRS", ((root / "data").string() + ":/usr/share").c_str(), 1);
  setenv("XDG_DATA_HOME", (root / "home").string().c_str(), 1);
  QMimeDatabase db;
  struct Row {
    std::string file, bytes, type;
  };
  const Row rows[] = {
      {"Site.qzd", stream, "application/x-bastra-document"},
      {"SITE.QZD", stream, "application/x-bastra-document"},
      {"no-extension", stream, "application/x-bastra-document"},
      {"Basement.qzt", stream, "application/x-bastra-template"},
      {"Basement.QZT", stream, "application/x-bastra-template"},
      {"old.job", job, "application/x-bastra-job"},
      {"OLD.JOB", job, "application/x-bastra-job"},
      {"old-job-without-extension", job, "application/x-bastra-job"},
  };
  for (const Row &r : rows)
    EXPECT_EQ(db.mimeTypeForFile(write(r.file, r.bytes)).name().toStdString(), r.type) << r.file;
}

}  // namespace

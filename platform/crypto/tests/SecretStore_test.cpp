#include "platform/crypto/SecretStore.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/Paths.h"
#include "platform/testing/TestDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace crypto;

namespace {

// A folder of its own for each test, removed afterwards.
class SecretStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("quelvar-secret-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    std::string Path(const std::string& name) const { return (m_dir / name).string(); }
    std::filesystem::path m_dir;
};

TEST_F(SecretStoreTest, RoundTripsAnyText) {
    TSecretStore store(Path("Config/quelvar.key"));
    const std::string cases[] = {
        "x", "senha@123", "a\xC3\xA7\xC3\xA3o \xE2\x82\xAC", std::string(1000, 'z'), std::string("a\0b", 3), " ",
    };
    for (const auto& plain : cases) {
        std::string stored = store.Encrypt(plain);
        EXPECT_TRUE(TSecretStore::IsEncrypted(stored)) << plain;
        EXPECT_EQ(stored.rfind("{AES-256-GCM}", 0), 0u) << stored;
        if (plain.size() >= 8) {
            EXPECT_EQ(stored.find(plain), std::string::npos) << plain;
        }
        EXPECT_NE(store.Encrypt(plain), stored) << "a fresh nonce each time: " << plain;
        EXPECT_EQ(store.Decrypt(stored), plain);
        // Another store over the same key file (another counter) reads it.
        EXPECT_EQ(TSecretStore(store.KeyFile()).Decrypt(stored), plain);
    }
    EXPECT_EQ(store.Encrypt(""), "");
    EXPECT_EQ(store.Decrypt(""), "");
    EXPECT_FALSE(TSecretStore::IsEncrypted("senha"));
}

TEST_F(SecretStoreTest, KeyFileIsMadeOnFirstUseForTheOwnerOnly) {
    std::string keyFile = Path("Config/quelvar.key");
    TSecretStore store(keyFile);
    EXPECT_FALSE(FileExists(keyFile)) << "nothing is made before it is needed";
    std::string stored = store.Encrypt("s");
    ASSERT_TRUE(FileExists(keyFile));
    struct stat st{};
    ASSERT_EQ(stat(keyFile.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::string text = ReadFileBytes(keyFile);
    EXPECT_EQ(text.rfind("QUELVAR-SECRET-KEY 1 AES-256-GCM\n", 0), 0u) << text;

    // A key file others can read is refused until it is made private again.
    chmod(keyFile.c_str(), 0644);
    EXPECT_THROW(TSecretStore(keyFile).Decrypt(stored), ESecretError);
    chmod(keyFile.c_str(), 0600);
    EXPECT_EQ(TSecretStore(keyFile).Decrypt(stored), "s");
    EXPECT_NE(TSecretStore::DefaultKeyFile().find("/Config/quelvar.key"), std::string::npos);
}

TEST_F(SecretStoreTest, AlteredTextsAndOtherKeysAreRefused) {
    TSecretStore store(Path("a.key"));
    TSecretStore other(Path("b.key"));
    std::string stored = store.Encrypt("senha do certificado");
    std::string flipped = stored;
    flipped[20] = flipped[20] == 'A' ? 'B' : 'A';
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"one character changed", flipped},
        {"cut", stored.substr(0, stored.size() - 4)},
        {"too short", "{AES-256-GCM}AAAA"},
        {"not Base64", "{AES-256-GCM}!!!!"},
        {"plain text", "senha do certificado"},
    };
    for (const auto& c : cases) EXPECT_THROW(store.Decrypt(c.text), ESecretError) << c.name;
    EXPECT_THROW(other.Decrypt(stored), ESecretError);

    WriteFileBytes(Path("bad.key"), "something else\nAAAA\n");
    chmod(Path("bad.key").c_str(), 0600);
    EXPECT_THROW(TSecretStore(Path("bad.key")).Encrypt("x"), ESecretError);
}

// Sixteen counters started at the same moment on a machine without a key file: every one of them
// gets the one key that ends up in the file (none reads it half-written), and nothing else is left
// in the folder.
TEST_F(SecretStoreTest, SixteenProcessesMakingTheKeyTogetherAllSucceed) {
    const std::string keyFile = Path("Config/quelvar.key");
    constexpr int kProcesses = 16;
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < kProcesses; ++i) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(start[1]);
            char c;
            while (read(start[0], &c, 1) > 0) {}  // all go when the parent closes its end
            int status = 0;
            try {
                TSecretStore store(keyFile);
                WriteFileBytes(Path("out-" + std::to_string(i)), store.Encrypt("segredo " + std::to_string(i)));
            } catch (const std::exception& e) {
                WriteFileBytes(Path("out-" + std::to_string(i)), e.what());
                status = 1;
            }
            _exit(status);
        }
        children.push_back(pid);
    }
    close(start[0]);
    close(start[1]);
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "process " << pid << " failed";
    }
    TSecretStore store(keyFile);
    for (int i = 0; i < kProcesses; ++i) {
        const std::string out = ReadFileBytes(Path("out-" + std::to_string(i)));
        try {
            EXPECT_EQ(store.Decrypt(out), "segredo " + std::to_string(i));
        } catch (const std::exception& e) {
            ADD_FAILURE() << "process " << i << ": " << out << " / " << e.what();
        }
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_dir / "Config")) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"quelvar.key"});
}

// A key file whose making was cut short says so and how to mend it; one of another kind is named
// as such. None of them is overwritten.
TEST_F(SecretStoreTest, AnEmptyOrCutKeyFileSaysWhatItIs) {
    std::filesystem::create_directories(m_dir);
    const struct {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        {"empty", "", "está vazio: a gravação da chave foi interrompida. Apague-o"},
        {"cut in the header", "QUELVAR-SECRET-K", "está incompleto"},
        {"header only", "QUELVAR-SECRET-KEY 1 AES-256-GCM\n", "está incompleto"},
        {"cut in the key", "QUELVAR-SECRET-KEY 1 AES-256-GCM\nq83sFmOv6C0lvp6y", "está incompleto"},
        {"another file", "[DFe]\nSenha=x\n", "formato desconhecido"},
        {"a key of another size", "QUELVAR-SECRET-KEY 1 AES-256-GCM\n" + std::string(48, 'A') + "\n", "danificado"},
    };
    for (const auto& c : cases) {
        const std::string keyFile = Path(std::string(c.name) + ".key");
        WriteFileBytes(keyFile, c.text);
        chmod(keyFile.c_str(), 0600);
        try {
            TSecretStore(keyFile).Encrypt("x");
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const ESecretError& e) {
            EXPECT_NE(e.Message().find(c.message), std::string::npos) << c.name << ": " << e.Message();
            EXPECT_NE(e.Message().find(keyFile), std::string::npos) << c.name << ": " << e.Message();
        }
        EXPECT_EQ(ReadFileBytes(keyFile), c.text) << c.name;
    }
}

TEST_F(SecretStoreTest, StoredSecretIsNotReadableInTheIniFileNorTheDatabase) {
    const std::string secret = "Senha-Do-Certificado-1234";
    TSecretStore store(Path("Config/quelvar.key"));

    std::filesystem::create_directories(m_dir);
    std::string iniPath = Path("morvconfig.ini");
    {
        TIniFile ini(iniPath);
        ini.WriteString("DFe", "Senha", store.Encrypt(secret));
    }
    EXPECT_EQ(ReadFileBytes(iniPath).find(secret), std::string::npos);
    EXPECT_EQ(store.Decrypt(TMemIniFile(iniPath).ReadString("DFe", "Senha", "")), secret);

    quelvar::testing::TTestDatabase tdb("secret-store", [](db::Connection& c) {
        db::Query q(c);
        q.SQL("CREATE TABLE CONFIG_SEGREDO (ID INTEGER NOT NULL PRIMARY KEY, VALOR VARCHAR(400))");
        q.ExecSQL();
    });
    {
        db::Connection conn(tdb.Params());
        conn.Connect();
        db::Query q(conn);
        q.SQL("INSERT INTO CONFIG_SEGREDO (ID, VALOR) VALUES (1, :VALOR)");
        q.ParamByName("VALOR").AsString(store.Encrypt(secret));
        q.ExecSQL();
        q.SQL("SELECT VALOR FROM CONFIG_SEGREDO WHERE ID = 1");
        q.Open();
        EXPECT_EQ(store.Decrypt(q.FieldByName("VALOR").AsString()), secret);
        q.Close();
    }
    std::string pages = ReadFileBytes(tdb.Path());
    EXPECT_NE(pages.find("{AES-256-GCM}"), std::string::npos) << "the stored form is in the file";
    EXPECT_EQ(pages.find(secret), std::string::npos);
}

} // namespace

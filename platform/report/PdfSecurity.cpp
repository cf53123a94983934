#include "platform/report/PdfSecurity.h"

#include "platform/crypto/Digest.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace report {

namespace {

// ---- cryptography ------------------------------------------------------------------------------

std::string Digest(const EVP_MD* md, const std::string& data)
{
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(data.data(), data.size(), out, &len, md, nullptr) != 1) throw EReportError("PDF: falha no resumo SHA-2");
    return std::string(reinterpret_cast<char*>(out), len);
}

// AES encryption of `data` (cipher and mode by `cipher`); `iv` is ignored by ECB.
std::string Aes(const EVP_CIPHER* cipher, const std::string& key, const std::string& iv, const std::string& data, bool padding)
{
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    std::string out(data.size() + 32, '\0');
    int n1 = 0, n2 = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), cipher, nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                                   iv.empty() ? nullptr : reinterpret_cast<const unsigned char*>(iv.data())) != 1 ||
        EVP_CIPHER_CTX_set_padding(ctx.get(), padding ? 1 : 0) != 1 ||
        EVP_EncryptUpdate(ctx.get(), o, &n1, reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), o + n1, &n2) != 1)
        throw EReportError("PDF: falha na cifra AES");
    out.resize(static_cast<size_t>(n1 + n2));
    return out;
}

// The password hash of revision 6 (SHA-256 first, then rounds of AES-128 and SHA-256/384/512
// chosen by the encrypted block, at least 64 rounds). `udata` is the 48-byte /U for the owner.
std::string Hash6(const std::string& password, const std::string& salt, const std::string& udata)
{
    std::string k = Digest(EVP_sha256(), password + salt + udata);
    std::string e;
    for (int round = 0; round < 64 || static_cast<unsigned char>(e.back()) > round - 32; ++round) {
        const std::string unit = password + k + udata;
        std::string k1;
        k1.reserve(unit.size() * 64);
        for (int i = 0; i < 64; ++i) k1 += unit;
        e = Aes(EVP_aes_128_cbc(), k.substr(0, 16), k.substr(16, 16), k1, false);
        unsigned sum = 0;
        for (int i = 0; i < 16; ++i) sum += static_cast<unsigned char>(e[i]);
        const unsigned which = sum % 3;
        k = Digest(which == 0 ? EVP_sha256() : which == 1 ? EVP_sha384() : EVP_sha512(), e);
    }
    return k.substr(0, 32);
}

// Passwords of revision 6 count up to 127 bytes of UTF-8.
std::string PasswordBytes(const std::string& p) { return p.substr(0, std::min<size_t>(p.size(), 127)); }

// AES-256-CBC with a random IV in front, as strings and streams are stored.
std::string EncryptData(const std::string& fileKey, const std::string& data)
{
    const std::string iv = crypto::RandomBytes(16);
    return iv + Aes(EVP_aes_256_cbc(), fileKey, iv, data, true);
}

std::string Hex(std::string_view bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    s.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        s += digits[c >> 4];
        s += digits[c & 15];
    }
    return s;
}

// ---- reading the file ----------------------------------------------------------------------------

// A parsed object. Atom: a number, name, boolean or null kept as written; String: the decoded
// bytes; Ref: "N G R" as written; Array: Items; Dict: Items alternating key (Atom) and value.
struct TObj {
    enum Kind { Atom, String, Ref, Array, Dict } Kind = Atom;
    std::string Text;
    std::vector<TObj> Items;

    const TObj* Get(std::string_view key) const
    {
        for (size_t i = 0; i + 1 < Items.size(); i += 2)
            if (Items[i].Text == key) return &Items[i + 1];
        return nullptr;
    }
};

bool IsWhite(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }
bool IsDelim(char c) { return std::string_view("()<>[]{}/%").find(c) != std::string_view::npos; }
bool IsInteger(std::string_view t)
{
    return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

class TParser {
public:
    explicit TParser(std::string_view data) : m_d(data) {}

    size_t Pos() const { return m_p; }
    void Seek(size_t p) { m_p = p; }
    bool AtEnd() const { return m_p >= m_d.size(); }

    void SkipWhite()
    {
        while (m_p < m_d.size()) {
            if (IsWhite(m_d[m_p])) ++m_p;
            else if (m_d[m_p] == '%') {
                while (m_p < m_d.size() && m_d[m_p] != '\n' && m_d[m_p] != '\r') ++m_p;
            } else break;
        }
    }

    // A regular token (number or keyword) after white space; empty at a delimiter.
    std::string_view Token()
    {
        SkipWhite();
        size_t start = m_p;
        while (m_p < m_d.size() && !IsWhite(m_d[m_p]) && !IsDelim(m_d[m_p])) ++m_p;
        return m_d.substr(start, m_p - start);
    }

    void Expect(std::string_view keyword)
    {
        const size_t at = m_p;
        if (Token() != keyword) Fail("esperado \"" + std::string(keyword) + "\"", at);
    }

    TObj Object()
    {
        SkipWhite();
        if (AtEnd()) Fail("fim inesperado", m_p);
        const char c = m_d[m_p];
        TObj o;
        if (c == '[') {
            ++m_p;
            o.Kind = TObj::Array;
            for (;;) {
                SkipWhite();
                if (AtEnd()) Fail("lista sem fim", m_p);
                if (m_d[m_p] == ']') { ++m_p; break; }
                o.Items.push_back(Object());
            }
        } else if (c == '<' && m_p + 1 < m_d.size() && m_d[m_p + 1] == '<') {
            m_p += 2;
            o.Kind = TObj::Dict;
            for (;;) {
                SkipWhite();
                if (AtEnd()) Fail("dicionário sem fim", m_p);
                if (m_d.substr(m_p, 2) == ">>") { m_p += 2; break; }
                if (m_d[m_p] != '/') Fail("chave de dicionário inválida", m_p);
                o.Items.push_back(Object());
                o.Items.push_back(Object());
            }
        } else if (c == '<') {
            o.Kind = TObj::String;
            o.Text = HexString();
        } else if (c == '(') {
            o.Kind = TObj::String;
            o.Text = LiteralString();
        } else if (c == '/') {
            size_t start = m_p++;
            while (m_p < m_d.size() && !IsWhite(m_d[m_p]) && !IsDelim(m_d[m_p])) ++m_p;
            o.Text = std::string(m_d.substr(start, m_p - start));
        } else {
            const size_t at = m_p;
            std::string_view t = Token();
            if (t.empty()) Fail("caractere inesperado", at);
            o.Text = std::string(t);
            if (IsInteger(t)) {
                // "N G R" is a reference; otherwise the number stands alone.
                const size_t back = m_p;
                std::string_view g = Token();
                if (IsInteger(g) && Token() == "R") {
                    o.Kind = TObj::Ref;
                    o.Text += " " + std::string(g) + " R";
                } else m_p = back;
            }
        }
        return o;
    }

    [[noreturn]] void Fail(const std::string& what, size_t at) const
    {
        throw EReportError("PDF ilegível: " + what + " na posição " + std::to_string(at));
    }

    std::string_view Data() const { return m_d; }

private:
    std::string HexString()
    {
        ++m_p;
        std::string out;
        int half = -1;
        for (;;) {
            if (AtEnd()) Fail("texto hexadecimal sem fim", m_p);
            const char c = m_d[m_p++];
            if (c == '>') break;
            if (IsWhite(c)) continue;
            int v;
            if (c >= '0' && c <= '9') v = c - '0';
            else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
            else Fail("dígito hexadecimal inválido", m_p - 1);
            if (half < 0) half = v;
            else {
                out += static_cast<char>(half * 16 + v);
                half = -1;
            }
        }
        if (half >= 0) out += static_cast<char>(half * 16);
        return out;
    }

    std::string LiteralString()
    {
        ++m_p;
        std::string out;
        int depth = 1;
        for (;;) {
            if (AtEnd()) Fail("texto sem fim", m_p);
            char c = m_d[m_p++];
            if (c == '\\') {
                if (AtEnd()) Fail("texto sem fim", m_p);
                c = m_d[m_p++];
                switch (c) {
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case '\r':
                    if (m_p < m_d.size() && m_d[m_p] == '\n') ++m_p;
                    break;
                case '\n': break;
                default:
                    if (c >= '0' && c <= '7') {
                        int v = c - '0';
                        for (int i = 0; i < 2 && m_p < m_d.size() && m_d[m_p] >= '0' && m_d[m_p] <= '7'; ++i)
                            v = v * 8 + (m_d[m_p++] - '0');
                        out += static_cast<char>(v & 0xFF);
                    } else out += c;
                }
            } else if (c == '(') {
                ++depth;
                out += c;
            } else if (c == ')') {
                if (--depth == 0) break;
                out += c;
            } else if (c == '\r') {
                // An end of line inside a text reads as one line feed.
                if (m_p < m_d.size() && m_d[m_p] == '\n') ++m_p;
                out += '\n';
            } else out += c;
        }
        return out;
    }

    std::string_view m_d;
    size_t m_p = 0;
};

struct TXrefEntry {
    size_t Offset = 0;
    int Generation = 0;
    bool InUse = false;
};

struct TIndirect {
    int Number = 0;
    int Generation = 0;
    TObj Value;
    bool HasStream = false;
    std::string Stream;
};

class TPdfReader {
public:
    explicit TPdfReader(std::string_view data) : m_p(data) {}

    void ReadXref()
    {
        const std::string_view d = m_p.Data();
        const size_t sx = d.rfind("startxref");
        if (sx == std::string_view::npos) throw EReportError("PDF ilegível: sem tabela de referências cruzadas");
        m_p.Seek(sx + 9);
        std::string_view off = m_p.Token();
        if (!IsInteger(off)) m_p.Fail("posição da tabela de referências inválida", sx);
        size_t at = std::stoull(std::string(off));
        bool first = true;
        for (int guard = 0; guard < 64; ++guard) {
            if (at >= d.size()) m_p.Fail("tabela de referências fora do arquivo", at);
            m_p.Seek(at);
            if (m_p.Token() != "xref")
                throw EReportError("PDF não suportado: a tabela de referências cruzadas não é do formato clássico");
            for (;;) {
                const size_t here = m_p.Pos();
                std::string_view t = m_p.Token();
                if (t == "trailer") break;
                std::string_view count = m_p.Token();
                if (!IsInteger(t) || !IsInteger(count)) m_p.Fail("seção de referências inválida", here);
                const int start = std::stoi(std::string(t));
                const int n = std::stoi(std::string(count));
                for (int i = 0; i < n; ++i) {
                    std::string_view o = m_p.Token(), g = m_p.Token(), kind = m_p.Token();
                    if (!IsInteger(o) || !IsInteger(g) || (kind != "n" && kind != "f"))
                        m_p.Fail("entrada de referência inválida", m_p.Pos());
                    // The newest section wins: entries already read are kept.
                    if (m_xref.count(start + i)) continue;
                    m_xref[start + i] = {std::stoull(std::string(o)), std::stoi(std::string(g)), kind == "n"};
                }
            }
            TObj trailer = m_p.Object();
            if (trailer.Kind != TObj::Dict) m_p.Fail("trailer inválido", m_p.Pos());
            if (first) m_trailer = trailer;
            first = false;
            const TObj* prev = trailer.Get("/Prev");
            if (!prev || !IsInteger(prev->Text)) return;
            at = std::stoull(prev->Text);
        }
        throw EReportError("PDF ilegível: tabelas de referências em ciclo");
    }

    const TObj& Trailer() const { return m_trailer; }
    const std::map<int, TXrefEntry>& Xref() const { return m_xref; }

    TIndirect Read(int number)
    {
        const TXrefEntry& e = m_xref.at(number);
        const std::string_view d = m_p.Data();
        if (e.Offset >= d.size()) m_p.Fail("objeto " + std::to_string(number) + " fora do arquivo", e.Offset);
        m_p.Seek(e.Offset);
        TIndirect io;
        std::string_view n = m_p.Token(), g = m_p.Token();
        if (!IsInteger(n) || std::stoi(std::string(n)) != number || !IsInteger(g))
            m_p.Fail("objeto " + std::to_string(number) + " não está onde a tabela diz", e.Offset);
        io.Number = number;
        io.Generation = std::stoi(std::string(g));
        m_p.Expect("obj");
        io.Value = m_p.Object();
        const size_t afterValue = m_p.Pos();
        if (m_p.Token() == "stream") {
            size_t s = m_p.Pos();
            if (s < d.size() && d[s] == '\r') ++s;
            if (s < d.size() && d[s] == '\n') ++s;
            if (io.Value.Kind != TObj::Dict) m_p.Fail("fluxo sem dicionário", s);
            if (const TObj* type = io.Value.Get("/Type"); type && type->Text == "/ObjStm")
                throw EReportError("PDF não suportado: objetos comprimidos em fluxo");
            io.HasStream = true;
            io.Stream = std::string(d.substr(s, StreamLength(io.Value, s)));
        } else m_p.Seek(afterValue);
        return io;
    }

private:
    // The declared length (direct or through a reference) when "endstream" follows it; otherwise
    // the bytes up to "endstream" without the end of line before it.
    size_t StreamLength(const TObj& dict, size_t start)
    {
        const std::string_view d = m_p.Data();
        long long len = -1;
        if (const TObj* l = dict.Get("/Length")) {
            if (l->Kind == TObj::Atom && IsInteger(l->Text)) len = std::stoll(l->Text);
            else if (l->Kind == TObj::Ref) {
                const int ref = std::stoi(l->Text);
                const size_t keep = m_p.Pos();
                if (m_xref.count(ref) && m_xref[ref].InUse) {
                    m_p.Seek(m_xref[ref].Offset);
                    m_p.Token();
                    m_p.Token();
                    m_p.Expect("obj");
                    TObj v = m_p.Object();
                    if (v.Kind == TObj::Atom && IsInteger(v.Text)) len = std::stoll(v.Text);
                }
                m_p.Seek(keep);
            }
        }
        if (len >= 0 && start + static_cast<size_t>(len) <= d.size()) {
            m_p.Seek(start + static_cast<size_t>(len));
            if (m_p.Token() == "endstream") return static_cast<size_t>(len);
        }
        const size_t end = d.find("endstream", start);
        if (end == std::string_view::npos) m_p.Fail("fluxo sem fim", start);
        size_t n = end - start;
        if (n && d[start + n - 1] == '\n') --n;
        if (n && d[start + n - 1] == '\r') --n;
        return n;
    }

    TParser m_p;
    std::map<int, TXrefEntry> m_xref;
    TObj m_trailer;
};

// ---- writing the file ----------------------------------------------------------------------------

// Writes `o`; with a file key its strings are written encrypted.
void Write(std::string& out, const TObj& o, const std::string* fileKey)
{
    switch (o.Kind) {
    case TObj::Atom:
    case TObj::Ref: out += o.Text; break;
    case TObj::String:
        out += '<';
        out += Hex(fileKey ? EncryptData(*fileKey, o.Text) : o.Text);
        out += '>';
        break;
    case TObj::Array:
        out += '[';
        for (size_t i = 0; i < o.Items.size(); ++i) {
            if (i) out += ' ';
            Write(out, o.Items[i], fileKey);
        }
        out += ']';
        break;
    case TObj::Dict:
        out += "<<";
        for (size_t i = 0; i + 1 < o.Items.size(); i += 2) {
            out += '\n';
            out += o.Items[i].Text;
            out += ' ';
            Write(out, o.Items[i + 1], fileKey);
        }
        out += "\n>>";
        break;
    }
}

void SetKey(TObj& dict, const std::string& key, TObj value)
{
    for (size_t i = 0; i + 1 < dict.Items.size(); i += 2)
        if (dict.Items[i].Text == key) {
            dict.Items[i + 1] = std::move(value);
            return;
        }
    dict.Items.push_back(TObj{TObj::Atom, key, {}});
    dict.Items.push_back(std::move(value));
}

std::string Fixed(size_t value, int width)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*zu", width, value);
    return buf;
}

} // namespace

bool PdfNeedsEncryption(const TPdfInfo& info) noexcept
{
    return !info.UserPassword.empty() || !info.OwnerPassword.empty();
}

std::string EncryptPdf(const std::string& pdf, const TPdfInfo& info)
{
    const std::string user = PasswordBytes(info.UserPassword);
    std::string owner = PasswordBytes(info.OwnerPassword);
    if (!owner.empty() && owner == user)
        throw EReportError("A senha do proprietário do PDF não pode ser igual à senha de abertura");
    if (owner.empty()) owner = Hex(crypto::RandomBytes(24));

    TPdfReader reader(pdf);
    reader.ReadXref();
    const TObj& trailer = reader.Trailer();
    if (trailer.Get("/Encrypt")) throw EReportError("O PDF já está protegido por senha");
    const TObj* root = trailer.Get("/Root");
    if (!root || root->Kind != TObj::Ref) throw EReportError("PDF ilegível: sem catálogo (/Root)");

    std::vector<TIndirect> objects;
    int size = 1;
    for (const auto& [number, entry] : reader.Xref()) {
        size = std::max(size, number + 1);
        if (entry.InUse && number > 0) objects.push_back(reader.Read(number));
    }

    // The keys: a random file key, wrapped under each password (/UE, /OE), with the password
    // checks (/U, /O) and the permissions sealed under the file key (/Perms).
    const std::string fileKey = crypto::RandomBytes(32);
    const std::string zeroIv(16, '\0');
    const std::string uValidation = crypto::RandomBytes(8), uKeySalt = crypto::RandomBytes(8);
    const std::string U = Hash6(user, uValidation, "") + uValidation + uKeySalt;
    const std::string UE = Aes(EVP_aes_256_cbc(), Hash6(user, uKeySalt, ""), zeroIv, fileKey, false);
    const std::string oValidation = crypto::RandomBytes(8), oKeySalt = crypto::RandomBytes(8);
    const std::string O = Hash6(owner, oValidation, U) + oValidation + oKeySalt;
    const std::string OE = Aes(EVP_aes_256_cbc(), Hash6(owner, oKeySalt, U), zeroIv, fileKey, false);
    // Bits 1-2 clear, 7-8 and 13-32 set, as readers expect of the permission word.
    const uint32_t p = 0xFFFFF0C0u | (info.Permissions & static_cast<unsigned>(pdfPermAll));
    std::string perms(16, '\0');
    for (int i = 0; i < 4; ++i) perms[i] = static_cast<char>((p >> (8 * i)) & 0xFF);
    for (int i = 4; i < 8; ++i) perms[i] = static_cast<char>(0xFF);
    perms.replace(8, 4, "Tadb");
    perms.replace(12, 4, crypto::RandomBytes(4));
    perms = Aes(EVP_aes_256_ecb(), fileKey, "", perms, false);

    std::string out = "%PDF-2.0\n%\xE2\xE3\xCF\xD3\n";
    std::map<int, std::pair<size_t, int>> offsets;
    for (TIndirect& io : objects) {
        offsets[io.Number] = {out.size(), io.Generation};
        out += std::to_string(io.Number) + " " + std::to_string(io.Generation) + " obj\n";
        if (io.HasStream) {
            const std::string data = EncryptData(fileKey, io.Stream);
            SetKey(io.Value, "/Length", TObj{TObj::Atom, std::to_string(data.size()), {}});
            Write(out, io.Value, &fileKey);
            out += "\nstream\n";
            out += data;
            out += "\nendstream";
        } else Write(out, io.Value, &fileKey);
        out += "\nendobj\n";
    }

    const int encryptNumber = size;
    offsets[encryptNumber] = {out.size(), 0};
    out += std::to_string(encryptNumber) + " 0 obj\n<<\n/Filter /Standard\n/V 5\n/R 6\n/Length 256\n"
           "/CF << /StdCF << /AuthEvent /DocOpen /CFM /AESV3 /Length 32 >> >>\n/StmF /StdCF\n/StrF /StdCF\n"
           "/O <" + Hex(O) + ">\n/U <" + Hex(U) + ">\n/OE <" + Hex(OE) + ">\n/UE <" + Hex(UE) + ">\n/P " +
           std::to_string(static_cast<int32_t>(p)) + "\n/Perms <" + Hex(perms) + ">\n/EncryptMetadata true\n>>\nendobj\n";
    size = encryptNumber + 1;

    // The table: every number below the size, the unused ones chained as free entries.
    const size_t xref = out.size();
    out += "xref\n0 " + std::to_string(size) + "\n";
    std::vector<int> frees{0};
    for (int n = 1; n < size; ++n)
        if (!offsets.count(n)) frees.push_back(n);
    std::map<int, int> nextFree;
    for (size_t i = 0; i < frees.size(); ++i) nextFree[frees[i]] = i + 1 < frees.size() ? frees[i + 1] : 0;
    for (int n = 0; n < size; ++n) {
        if (auto it = offsets.find(n); it != offsets.end())
            out += Fixed(it->second.first, 10) + " " + Fixed(static_cast<size_t>(it->second.second), 5) + " n \n";
        else out += Fixed(static_cast<size_t>(nextFree[n]), 10) + (n == 0 ? " 65535 f \n" : " 00001 f \n");
    }

    std::string id;
    if (const TObj* given = trailer.Get("/ID"); given && given->Kind == TObj::Array && given->Items.size() == 2) {
        Write(id, *given, nullptr);
    } else {
        const std::string first = Hex(crypto::RandomBytes(16));
        id = "[<" + first + "> <" + first + ">]";
    }
    out += "trailer\n<<\n/Size " + std::to_string(size) + "\n/Root " + root->Text;
    if (const TObj* infoRef = trailer.Get("/Info"); infoRef && infoRef->Kind == TObj::Ref) out += "\n/Info " + infoRef->Text;
    out += "\n/Encrypt " + std::to_string(encryptNumber) + " 0 R\n/ID " + id + "\n>>\nstartxref\n" + std::to_string(xref) +
           "\n%%EOF\n";
    return out;
}

} // namespace report

#include "platform/testing/ui/ScreenChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace quelvar::testing {

namespace {

// Words of the messages a library, the database or the run-time writes in English, and of English
// sentences in general, that are no Portuguese words ("no", "do", "for", "data" are, and are left out).
const std::set<std::string>& Ingles()
{
    static const std::set<std::string> words = {
        "the",        "of",         "and",       "is",        "are",      "was",       "were",     "not",
        "cannot",     "could",      "couldn",    "can",       "failed",   "failure",   "found",    "error",
        "errors",     "invalid",    "valid",     "operation", "aborted",  "unknown",   "unable",   "missing",
        "expected",   "exception",  "denied",    "refused",   "timeout",  "timed",     "reached",  "with",
        "without",    "from",       "has",       "have",      "been",     "this",      "that",     "which",
        "must",       "should",     "does",      "doesn",     "did",      "didn",      "to",       "on",
        "at",         "by",         "it",        "or",        "if",       "in",        "an",       "be",
        "file",       "field",      "value",     "connection", "database", "table",    "column",   "access",
        "permission", "syntax",     "unexpected", "empty",    "argument", "server",    "connect",  "open",
        "read",       "write",      "range",     "out",       "index",    "key",       "list",     "type",
        "string",     "number",     "format",    "size",      "while",    "when",      "where",    "there",
        "please",     "try",        "again",     "record",    "row",      "rows",      "user",     "name",
        "password",   "cancel",     "save",      "close",     "yes",      "help",      "bad",      "null",
        "sent",       "received",   "request",   "response",  "host",     "resolve",   "certificate"};
    return words;
}

std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool Maiusculas(const std::string& word)
{
    return word.size() > 1 && std::none_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

bool Vazio(const std::string& s)
{
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return c <= ' '; });
}

std::string Quem(const ui::TScreenRecord& r) { return r.Source.empty() ? std::string("(sem nome)") : r.Source; }

std::string Junta(const std::vector<std::string>& words)
{
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : ", ") + w;
    return out;
}

} // namespace

std::vector<std::string> EnglishWords(const std::string& text)
{
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
        // A word: ASCII letters and the bytes of accented letters ("inválido" is one word).
        auto letra = [](unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80; };
        if (!letra(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < text.size() && letra(static_cast<unsigned char>(text[j]))) ++j;
        const std::string word = text.substr(i, j - i);
        i = j;
        if (Maiusculas(word)) continue;
        const std::string w = Lower(word);
        if (Ingles().count(w) && std::find(out.begin(), out.end(), w) == out.end()) out.push_back(w);
    }
    return out;
}

std::vector<std::string> ScreenProblems(const ui::TScreenRecord& r, int width, int height)
{
    std::vector<std::string> p;
    auto ingles = [&](const char* what, const std::string& text) {
        const std::vector<std::string> words = EnglishWords(text);
        if (words.size() >= 2)
            p.push_back(std::string(what) + " of " + Quem(r) + " in English (" + Junta(words) + "): \"" + text + "\"");
    };
    if (r.Kind == ui::TScreenRecord::TKind::Message) {
        ingles("the message", r.Text);
        ingles("the caption", r.Title);
        if (r.DetailsShown) ingles("the details", r.Details);
        if (r.DetailsShown && Vazio(r.Details))
            p.push_back("the message of " + Quem(r) + " shows an empty details box: \"" + r.Text + "\"");
    } else {
        ingles("the caption", r.Text);
        if (r.Width > width || r.Height > height)
            p.push_back("the window " + Quem(r) + " (\"" + r.Text + "\") is " + std::to_string(r.Width) + "x" +
                        std::to_string(r.Height) + ", larger than a " + std::to_string(width) + "x" +
                        std::to_string(height) + " screen");
    }
    return p;
}

bool InstallScreenChecks()
{
    static const bool installed = [] {
        ui::SetScreenListener([](const ui::TScreenRecord& r) {
            for (const std::string& problem : ScreenProblems(r)) ADD_FAILURE() << "What the user would meet: " << problem;
        });
        return true;
    }();
    return installed;
}

} // namespace quelvar::testing

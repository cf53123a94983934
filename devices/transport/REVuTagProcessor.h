#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TStringList;

// One registered formatting tag.
class TREVuTag {
public:
    // The help text shown in tag lists.
    std::string Ajuda;
    // A block tag has content up to its closing tag ("<code>...</code>").
    bool EhBloco = false;
    // The registration number: the list's count right after the tag was added (1 for the first).
    int Sequencia = 0;

    // The tag as written, lower case with its brackets ("<b>").
    const std::string& Nome() const noexcept { return m_nome; }
    // Trims, lower-cases and adds the "<" and ">" that are missing ("B " gives "<b>").
    void SetNome(std::string_view value);
    int Tamanho() const noexcept { return static_cast<int>(m_nome.size()); }

private:
    std::string m_nome;
};

// The registered tags, owned, in registration order.
class TREVuTags {
public:
    // Creates, adds and returns a tag (owned by the list).
    TREVuTag& New();
    // Adds the tag, sets its Sequencia and returns its index.
    int Add(std::unique_ptr<TREVuTag> tag);
    // The first tag whose name equals NomeTag in lower case (no brackets are added), or null.
    TREVuTag* AcharTag(std::string_view NomeTag) const;
    int Count() const noexcept { return static_cast<int>(m_tags.size()); }
    // Tag i (0-based); throws EListError when out of range.
    TREVuTag& operator[](int i) const;

private:
    std::vector<std::unique_ptr<TREVuTag>> m_tags;
};

// Finds the formatting tags of a text sent to a printer, looks each up among the registered tags
// and asks its owner, through callbacks, to translate it into printer commands; everything else
// passes through. It knows no printer commands itself. One caller at a time.
class TREVuTagProcessor {
public:
    // (tag, replacement): a registered simple tag; the replacement starts empty.
    using TTraduzirTag = std::function<void(const std::string& ATag, std::string& TagTraduzida)>;
    // (tag, decoded content, replacement): a registered block; the replacement starts as the raw content.
    using TTraduzirTagBloco =
        std::function<void(const std::string& ATag, const std::string& ConteudoBloco, std::string& BlocoTraduzido)>;
    // Each non-empty piece appended to the outermost result, in order.
    using TAdicionarBlocoResposta = std::function<void(const std::string& ConteudoBloco)>;

    // Registered simple tags disappear, blocks keep their raw content; unregistered tags still pass.
    bool IgnorarTags = false;
    // Off: texts are returned unchanged, no callback runs.
    bool TraduzirTags = true;
    TAdicionarBlocoResposta OnAdicionarBlocoResposta;
    TTraduzirTag OnTraduzirTag;
    TTraduzirTagBloco OnTraduzirTagBloco;

    TREVuTags& Tags() noexcept { return m_tags; }
    // Registers one tag per name, with the help text of the same position when there is one.
    void AddTags(const std::vector<std::string>& ArrayTags, const std::vector<std::string>& ArrayHelpTags,
                 bool TagEhBloco);
    // Replaces the list's lines with one per tag: its name, with IncluiAjuda also " - Bloco" for
    // blocks and " - " + help.
    void RetornarTags(TStringList& AStringList, bool IncluiAjuda);
    // The text with every tag translated: unregistered tags in lower case, simple tags through
    // OnTraduzirTag, blocks (up to the first closing tag of their name) through TraduzirTagBloco;
    // a block without its closing tag vanishes. Exceptions of the callbacks propagate.
    std::string DecodificarTagsFormatacao(const std::string& AString);
    // Empty for an empty tag, with IgnorarTags or without OnTraduzirTag; otherwise its answer.
    std::string TraduzirTag(const std::string& ATag);
    // The raw content, or what OnTraduzirTagBloco makes of it with its content decoded; the
    // block "<ignorar_tags>" and IgnorarTags keep the raw content without calling it.
    std::string TraduzirTagBloco(const std::string& ATag, const std::string& ConteudoBloco);

private:
    TREVuTags m_tags;
    int m_depth = 0;
};

// A tag found in a text: its position (0-based, of its "<"), its length and its lower-case text.
struct TREVuTagFound {
    size_t Posicao = 0;
    size_t Tamanho = 0;
    std::string Tag;
};
// The next tag at or after position `from`: from the next "<" to the first ">" after it, starting
// at the last "<" in between; false when no ">" follows.
bool AcharProximaTag(std::string_view text, size_t from, TREVuTagFound& found);

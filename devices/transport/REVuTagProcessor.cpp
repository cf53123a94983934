#include "devices/transport/REVuTagProcessor.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

void TREVuTag::SetNome(std::string_view value)
{
    std::string n = LowerCase(Trim(value));
    if (!StartsStr("<", n))
        n = "<" + n;
    if (!EndsStr(">", n))
        n += ">";
    m_nome = std::move(n);
}

TREVuTag& TREVuTags::New()
{
    auto tag = std::make_unique<TREVuTag>();
    TREVuTag& ref = *tag;
    Add(std::move(tag));
    return ref;
}

int TREVuTags::Add(std::unique_ptr<TREVuTag> tag)
{
    m_tags.push_back(std::move(tag));
    m_tags.back()->Sequencia = Count();
    return Count() - 1;
}

TREVuTag* TREVuTags::AcharTag(std::string_view NomeTag) const
{
    const std::string wanted = LowerCase(NomeTag);
    for (const auto& t : m_tags)
        if (t->Nome() == wanted)
            return t.get();
    return nullptr;
}

TREVuTag& TREVuTags::operator[](int i) const
{
    if (i < 0 || i >= Count())
        throw EListError("Índice da lista fora dos limites (" + IntToStr(i) + ")");
    return *m_tags[static_cast<size_t>(i)];
}

void TREVuTagProcessor::AddTags(const std::vector<std::string>& ArrayTags, const std::vector<std::string>& ArrayHelpTags,
                                bool TagEhBloco)
{
    for (size_t i = 0; i < ArrayTags.size(); ++i) {
        TREVuTag& t = m_tags.New();
        t.SetNome(ArrayTags[i]);
        if (i < ArrayHelpTags.size())
            t.Ajuda = ArrayHelpTags[i];
        t.EhBloco = TagEhBloco;
    }
}

void TREVuTagProcessor::RetornarTags(TStringList& AStringList, bool IncluiAjuda)
{
    AStringList.Clear();
    for (int i = 0; i < m_tags.Count(); ++i) {
        const TREVuTag& t = m_tags[i];
        std::string line = t.Nome();
        if (IncluiAjuda) {
            if (t.EhBloco)
                line += " - Bloco";
            line += " - " + t.Ajuda;
        }
        AStringList.Add(line);
    }
}

bool AcharProximaTag(std::string_view text, size_t from, TREVuTagFound& found)
{
    const size_t open = text.find('<', from);
    if (open == std::string_view::npos)
        return false;
    const size_t close = text.find('>', open);
    if (close == std::string_view::npos)
        return false;
    const size_t start = text.rfind('<', close);
    found.Posicao = start;
    found.Tamanho = close - start + 1;
    found.Tag = LowerCase(text.substr(start, found.Tamanho));
    return true;
}

std::string TREVuTagProcessor::DecodificarTagsFormatacao(const std::string& AString)
{
    if (!TraduzirTags)
        return AString;
    struct TDepth {
        int& depth;
        explicit TDepth(int& d) : depth(d) { ++depth; }
        ~TDepth() { --depth; }
    } depth(m_depth);

    std::string result;
    const bool outermost = m_depth == 1;
    auto append = [&](const std::string& piece) {
        if (piece.empty())
            return;
        result += piece;
        if (outermost && OnAdicionarBlocoResposta)
            OnAdicionarBlocoResposta(piece);
    };

    size_t last = 0;
    TREVuTagFound tag;
    bool found = AcharProximaTag(AString, 0, tag);
    while (found) {
        append(AString.substr(last, tag.Posicao - last));
        size_t consumed = tag.Tamanho;
        std::string replacement;
        const TREVuTag* registered = m_tags.AcharTag(tag.Tag);
        if (registered == nullptr) {
            replacement = tag.Tag;
        } else if (!registered->EhBloco) {
            replacement = TraduzirTag(tag.Tag);
        } else {
            const std::string closing = "</" + tag.Tag.substr(1);
            TREVuTagFound next;
            bool more = AcharProximaTag(AString, tag.Posicao + tag.Tamanho, next);
            while (more && next.Tag != closing)
                more = AcharProximaTag(AString, next.Posicao + next.Tamanho, next);
            if (more) {
                const size_t contentStart = tag.Posicao + tag.Tamanho;
                replacement = TraduzirTagBloco(tag.Tag, AString.substr(contentStart, next.Posicao - contentStart));
                consumed = next.Posicao + next.Tamanho - tag.Posicao;
            }
        }
        append(replacement);
        last = tag.Posicao + consumed;
        found = AcharProximaTag(AString, last, tag);
    }
    append(AString.substr(last));
    return result;
}

std::string TREVuTagProcessor::TraduzirTag(const std::string& ATag)
{
    std::string out;
    if (ATag.empty() || IgnorarTags || !OnTraduzirTag)
        return out;
    OnTraduzirTag(ATag, out);
    return out;
}

std::string TREVuTagProcessor::TraduzirTagBloco(const std::string& ATag, const std::string& ConteudoBloco)
{
    std::string result = ConteudoBloco;
    if (!ATag.empty() && !IgnorarTags && ATag != "<ignorar_tags>") {
        const std::string decoded = DecodificarTagsFormatacao(ConteudoBloco);
        if (OnTraduzirTagBloco)
            OnTraduzirTagBloco(ATag, decoded, result);
    }
    return result;
}

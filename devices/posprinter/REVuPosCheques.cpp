#include "devices/posprinter/REVuPosCheques.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

#include <string_view>
#include <utility>

extern const std::pair<std::string_view, std::string_view> kREVuPosRecursos[];
extern const int kREVuPosRecursosCount;

TREVuPonto StrToPonto(const std::string& AValue)
{
    const size_t virgula = AValue.find(',');
    if (virgula == std::string::npos)
        return {StrToIntDef(Trim(AValue), 0), 0};
    return {StrToIntDef(Trim(AValue.substr(0, virgula)), 0), StrToIntDef(Trim(AValue.substr(virgula + 1)), 0)};
}

TREVuPosCheques::TREVuPosCheques(std::string AFileName)
    : m_fileName(AFileName.empty() ? IncludeTrailingPathDelimiter(ExecutableDir()) + "REVuPosCheque.ini"
                                   : std::move(AFileName))
{
}

void TREVuPosCheques::Clear()
{
    m_itens.clear();
    Dimensao = {154, 93};
    BancoPadrao = 0;
}

TREVuPosCheque& TREVuPosCheques::Add(TREVuPosCheque ACheque)
{
    m_itens.push_back(std::make_unique<TREVuPosCheque>(std::move(ACheque)));
    return *m_itens.back();
}

void TREVuPosCheques::SetFileName(const std::string& AValue)
{
    if (AValue == m_fileName)
        return;
    if (!AValue.empty() && !FileExists(ResolvePath(AValue)))
        throw Exception(Format("Arquivo: %s não encontrado", {AValue}));
    m_fileName = AValue;
    m_carregado = false;
}

void TREVuPosCheques::LerTexto(const std::string& ATexto)
{
    TMemIniFile ini("");
    ini.SetStrings(ATexto);
    Dimensao = StrToPonto(ini.ReadString("Cheque", "Dimensao", "154,93"));
    BancoPadrao = ini.ReadInteger("Cheque", "BancoPadrao", 0);
    TStringList secoes;
    ini.ReadSections(secoes);
    for (const std::string& s : secoes) {
        int banco = 0;
        if (!TryStrToInt(Trim(s), banco) || banco <= 0)
            continue;
        TREVuPosCheque c;
        c.CodBanco = banco;
        c.Nome = ini.ReadString(s, "Nome", "");
        const auto p = [&](const char* chave) { return StrToPonto(ini.ReadString(s, chave, "")); };
        c.Valor = p("Valor");
        c.Extenso = p("Extenso");
        c.Favorecido = p("Favorecido");
        c.Cidade = p("Cidade");
        c.Dia = p("Dia");
        c.Mes = p("Mes");
        c.Ano = p("Ano");
        c.Complemento = p("Complemento");
        Add(std::move(c));
    }
}

void TREVuPosCheques::Load()
{
    Clear();
    std::string texto;
    bool lido = false;
    try {
        const std::string caminho = ResolvePath(m_fileName);
        if (!m_fileName.empty() && FileExists(caminho)) {
            texto = ReadFileBytes(caminho);
            lido = true;
        } else {
            for (int i = 0; i < kREVuPosRecursosCount; ++i)
                if (SameText(ChangeFileExt(kREVuPosRecursos[i].first, ""), ResourceName)) {
                    texto = std::string(kREVuPosRecursos[i].second);
                    lido = true;
                }
        }
    } catch (const std::exception&) {
        lido = false;
    }
    if (!lido)
        throw Exception("Erro ao carregar Posições de Cheques");
    LerTexto(texto);
    m_carregado = true;

    bool temPadrao = false;
    for (const auto& c : m_itens)
        temPadrao = temPadrao || c->CodBanco == BancoPadrao;
    if (temPadrao)
        return;
    if (!m_itens.empty()) {
        BancoPadrao = m_itens.front()->CodBanco;
        return;
    }
    BancoPadrao = 0;
    TREVuPosCheque padrao;
    padrao.Nome = "PADRAO";
    padrao.Valor = {43, 63};
    padrao.Extenso = {145, 60};
    padrao.Favorecido = {165, 45};
    padrao.Cidade = {100, 38};
    padrao.Dia = {70, 38};
    padrao.Mes = {55, 38};
    padrao.Ano = {17, 38};
    padrao.Complemento = {165, 10};
    m_itens.insert(m_itens.begin(), std::make_unique<TREVuPosCheque>(std::move(padrao)));
}

TREVuPosCheque* TREVuPosCheques::FindPosCheque(int ACodBanco, bool UsaPadraoSeNaoAchar)
{
    if (!m_carregado)
        Load();
    for (const auto& c : m_itens)
        if (c->CodBanco == ACodBanco)
            return c.get();
    if (!UsaPadraoSeNaoAchar)
        return nullptr;
    for (const auto& c : m_itens)
        if (c->CodBanco == BancoPadrao)
            return c.get();
    return nullptr;
}

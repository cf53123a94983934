#include "fiscal/nfse/core/REVuNFSeXLerXml.h"

#include "fiscal/nfse/core/REVuNFSeXConfiguracoes.h"
#include "fiscal/nfse/core/REVuNFSeXXmlComum.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "fiscal/common/dfe/REVuJsonLeitor.h"
#include "fiscal/common/dfe/REVuXmlBase.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/SysUtils.h"

#include <cctype>

namespace nfse {

namespace {

// The named references decoded besides the XML ones: the accented letters and the cedilla.
struct TEntidade {
    const char* nome;
    const char* texto;
};
constexpr TEntidade kEntidades[] = {
    {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"#39", "'"}, {"#45", "-"},
    {"aacute", "á"}, {"eacute", "é"}, {"iacute", "í"}, {"oacute", "ó"}, {"uacute", "ú"},
    {"Aacute", "Á"}, {"Eacute", "É"}, {"Iacute", "Í"}, {"Oacute", "Ó"}, {"Uacute", "Ú"},
    {"agrave", "à"}, {"Agrave", "À"}, {"acirc", "â"}, {"ecirc", "ê"}, {"ocirc", "ô"},
    {"Acirc", "Â"}, {"Ecirc", "Ê"}, {"Ocirc", "Ô"}, {"atilde", "ã"}, {"otilde", "õ"},
    {"Atilde", "Ã"}, {"Otilde", "Õ"}, {"uuml", "ü"}, {"Uuml", "Ü"}, {"ccedil", "ç"}, {"Ccedil", "Ç"},
};

std::string DecodificarEntidades(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            const size_t fim = s.find(';', i + 1);
            if (fim != std::string_view::npos && fim - i <= 10) {
                const std::string_view nome = s.substr(i + 1, fim - i - 1);
                bool trocou = false;
                for (const TEntidade& e : kEntidades) {
                    if (nome == e.nome) {
                        out += e.texto;
                        i = fim;
                        trocou = true;
                        break;
                    }
                }
                if (trocou) continue;
            }
        }
        out += s[i];
    }
    return out;
}

std::string Minusculas(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// `total` when not 0, else `unitario` × `quantidade`.
Currency TotalDoItem(Currency total, Currency unitario, double quantidade)
{
    if (total != Currency()) return total;
    return Currency::Multiply(unitario, Currency::FromDouble(quantidade), TRoundingMode::HalfUp);
}

// `iss` when not 0, else `base` × `aliquota` / 100.
Currency IssDoItem(Currency iss, Currency base, double aliquota)
{
    if (iss != Currency()) return iss;
    return Currency::DivideInt(Currency::Multiply(base, Currency::FromDouble(aliquota), TRoundingMode::HalfUp), 100,
                               TRoundingMode::HalfUp);
}

}  // namespace

std::string ExtrairBlocoDiscriminacao(std::string_view texto)
{
    if (texto.empty()) return {};
    const size_t inicio = texto.find_first_of("[{");
    if (inicio == std::string_view::npos) return std::string(texto);
    const char abre = texto[inicio];
    const char fecha = abre == '[' ? ']' : '}';
    int nivel = 1;
    for (size_t i = inicio + 1; i < texto.size(); ++i) {
        if (texto[i] == abre) ++nivel;
        else if (texto[i] == fecha && --nivel == 0) return std::string(texto.substr(inicio, i - inicio + 1));
    }
    return std::string(texto);
}

double LerNumeroTolerante(std::string_view texto)
{
    std::string t = Trim(texto);
    const size_t ultimo = t.find_last_of(".,");
    std::string limpo;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '.' || t[i] == ',') {
            if (i == ultimo) limpo += '.';
        } else {
            limpo += t[i];
        }
    }
    TFormatSettings fs = TFormatSettings::PtBR();
    fs.DecimalSeparator = '.';
    fs.ThousandSeparator = '\0';
    return StrToFloatDef(limpo, 0, fs);
}

TNFSeRClass::TNFSeRClass(IREVuNFSeXProvider& provider, TNFSe& nfse) : NFSe(&nfse), IniParamsTab(""), m_owner(&provider)
{
}

TNFSeRClass::~TNFSeRClass() = default;

void TNFSeRClass::Configuracao()
{
    TConfigGeral& g = Owner().ConfigGeral();
    FpQuebradeLinha = g.QuebradeLinha;
    g.ImprimirLocalPrestServ = !g.Params.TemParametro("NaoImprimirLocalPrestServ");
}

bool TNFSeRClass::LerXml() { throw EREVuDFeException(NomeDaClasse(*this) + ".LerXml, não implementado"); }

bool TNFSeRClass::LerIni() { throw EREVuDFeException(NomeDaClasse(*this) + ".LerIni, não implementado"); }

std::string TNFSeRClass::NormatizarXml(std::string_view conteudo)
{
    const std::string utf8 = IsValidUtf8(conteudo) ? std::string(conteudo) : Win1252ToUtf8(conteudo);
    const std::string decodificado = DecodificarEntidades(utf8);
    std::string out;
    out.reserve(decodificado.size());
    for (char c : decodificado) {
        if (c == '&') out += "&amp;";
        else out += c;
    }
    return out;
}

bool TNFSeRClass::VerificarSeNFSe(std::string_view conteudo)
{
    const std::string t = Minusculas(RemoverPrefixosDesnecessarios(conteudo));
    return t.find("/infnfse>") != std::string::npos || t.find("/identificacaonfse>") != std::string::npos;
}

double TNFSeRClass::NormatizarAliquota(double aliquota) { return aliquota < 1 ? aliquota * 100 : aliquota; }

std::string TNFSeRClass::NormatizarCodigoMunicipio(std::string_view codigo)
{
    if (codigo.size() > 6) return std::string(codigo);
    const std::string resto = codigo.size() > 2 ? std::string(codigo.substr(2, 5)) : std::string();
    return std::string(codigo.substr(0, 2)) + PadLeft(IntToStr(StrToIntDef(resto, 0)), 5, '0');
}

std::string TNFSeRClass::NormatizarItemListaServico(std::string_view codigo)
{
    if (codigo.size() > 5) return std::string(codigo);
    // A document without a code keeps none; read as 0 it would become item 00.01.
    if (Trim(codigo).empty()) return {};
    int64_t n = StrToInt64Def(OnlyNumber(codigo), 0);
    if (n < 100) n = n * 100 + 1;
    const std::string quatro = PadLeft(IntToStr(n), 4, '0');
    std::string seis = PadLeft(IntToStr(n), 6, '0');
    seis.resize(6);
    const std::string formaSeis = seis.substr(0, 2) + "." + seis.substr(2, 2) + "." + seis.substr(4, 2);
    if (!ObterDescricaoServico(seis).empty()) return formaSeis;
    return quatro.substr(0, 2) + "." + quatro.substr(2, 2);
}

std::string TNFSeRClass::ObterDescricaoServico(std::string_view codigo)
{
    return DescricaoServicoTabela(Owner(), m_paramsTab, IniParamsTab, codigo);
}

std::string TNFSeRClass::ObterNomeMunicipioUF(int codigo, std::string& uf) const
{
    return NomeMunicipioUFTabela(IniParams, codigo, uf);
}

void TNFSeRClass::CarregarIniParamsTab(bool somenteSeNaoCarregado)
{
    if (somenteSeNaoCarregado && FpIniParamsTabCarregado) return;
    CarregarTabelaServicos(Owner(), m_paramsTab);
    IniParamsTab.SetStrings(m_paramsTab.Text());
    FpIniParamsTabCarregado = true;
}

std::string TNFSeRClass::MontarLinkNFSe()
{
    TLinkNFSeParam p;
    p.Ambiente = Owner().ConfigGeral().Ambiente == TREVuTipoAmbiente::taProducao ? 0 : 1;
    p.ProLinkURL = Owner().ConfigWebServices().Producao.LinkURL;
    p.HomLinkURL = Owner().ConfigWebServices().Homologacao.LinkURL;
    p.xMunicipio = Owner().ConfigGeral().xMunicipio;
    return NFSe->LinkNFSe(&p, TFormatSettings::PtBR());
}

void TNFSeRClass::LerCampoLink()
{
    if (!NFSe->Link.empty()) return;
    const std::string& info = NFSe->OutrasInformacoes;
    const std::string baixo = Minusculas(info);
    size_t pos = baixo.find("http://");
    if (pos == std::string::npos) pos = baixo.find("https://");
    std::string link;
    if (pos != std::string::npos) {
        const size_t fim = info.find(' ', pos);
        link = info.substr(pos, fim == std::string::npos ? std::string::npos : fim - pos);
    } else {
        link = MontarLinkNFSe();
    }
    NFSe->Link = Trim(link);
}

void TNFSeRClass::LerDiscriminacao(std::string_view texto)
{
    TConfigGeral& g = Owner().ConfigGeral();
    g.DetalharServico = false;
    const std::string bloco = ExtrairBlocoDiscriminacao(texto);
    const bool itens = bloco.find('[') != std::string::npos && bloco.find(']') != std::string::npos &&
                       bloco.find('{') != std::string::npos && bloco.find('}') != std::string::npos;
    if (!itens) return;
    g.DetalharServico = true;
    if (bloco.find("\":") != std::string::npos) LerItensServicoJson(bloco);
    else LerItensServicoTabulado(bloco);
}

void TNFSeRClass::LerItensServicoJson(std::string_view bloco)
{
    const TREVuJsonValor raiz = TREVuJsonValor::Ler("{\"a\": " + std::string(bloco) + "}");
    for (const TREVuJsonValor& o : raiz["a"].Itens()) {
        TItemServicoCollectionItem& it = NFSe->Servico.ItemServico.New();
        std::string codigo = o["ItemServico"].AsTexto();
        if (codigo.empty()) codigo = NFSe->Servico.ItemListaServico;
        it.ItemListaServico = NormatizarItemListaServico(codigo);
        it.xItemListaServico = ObterDescricaoServico(it.ItemListaServico);
        it.Descricao = o["Descricao"].AsTexto();
        it.Quantidade = Currency::FromDouble(o["Quantidade"].AsNumero()).ToDouble();
        it.ValorUnitario = Currency::FromDouble(o["ValorUnitario"].AsNumero());
        it.ValorTotal = Currency::FromDouble(o["ValorServico"].AsNumero());
        it.BaseCalculo = Currency::FromDouble(o["ValorBaseCalculo"].AsNumero());
        it.Aliquota = Currency::FromDouble(o["Aliquota"].AsNumero()).ToDouble();
        it.ValorISS = Currency::FromDouble(o["ValorISS"].AsNumero());
        it.ValorTotal = TotalDoItem(it.ValorTotal, it.ValorUnitario, it.Quantidade);
        if (it.BaseCalculo == Currency()) it.BaseCalculo = it.ValorTotal;
        it.ValorBCINSS = it.BaseCalculo;
        it.ValorISS = IssDoItem(it.ValorISS, it.BaseCalculo, it.Aliquota);
    }
}

void TNFSeRClass::LerItensServicoTabulado(std::string bloco)
{
    const std::string duplo = "{[[Descricao={[[Descricao=";
    for (size_t p = bloco.find(duplo); p != std::string::npos; p = bloco.find(duplo, p))
        bloco.replace(p, duplo.size(), "{[[Descricao=");
    const size_t corte = bloco.find("]]}][");
    if (corte != std::string::npos) bloco.resize(corte + 3);

    size_t pos = 0;
    auto ler = [&](std::string_view chave) -> std::string {
        const size_t achou = bloco.find(chave, pos);
        if (achou == std::string::npos) return {};
        const size_t inicio = achou + chave.size() + 1;
        const size_t fim = inicio <= bloco.size() ? bloco.find(']', inicio) : std::string::npos;
        const std::string valor = fim == std::string::npos ? bloco.substr(std::min(inicio, bloco.size()))
                                                           : bloco.substr(inicio, fim - inicio);
        pos = fim == std::string::npos ? bloco.size() : fim;
        return valor;
    };
    auto numero = [&](std::string_view chave) { return LerNumeroTolerante(ler(chave)); };

    for (;;) {
        const std::string descricao = ler("Descricao");
        if (descricao.empty()) break;
        std::string codigo = ler("ItemServico");
        if (codigo.empty()) codigo = NFSe->Servico.ItemListaServico;
        const double quantidade = numero("Quantidade");
        const double unitario = numero("ValorUnitario");
        const double servico = numero("ValorServico");
        const double base = numero("ValorBaseCalculo");
        const double aliquota = numero("Aliquota");
        const double iss = numero("ValorISS");

        TItemServicoCollectionItem& it = NFSe->Servico.ItemServico.New();
        it.Descricao = descricao;
        it.ItemListaServico = NormatizarItemListaServico(codigo);
        it.xItemListaServico = ObterDescricaoServico(it.ItemListaServico);
        it.Quantidade = quantidade;
        it.ValorUnitario = Currency::FromDouble(unitario);
        it.ValorTotal = TotalDoItem(Currency::FromDouble(servico), it.ValorUnitario, quantidade);
        it.Aliquota = aliquota;
        const Currency bc = base != 0 ? Currency::FromDouble(base) : it.ValorTotal;
        it.ValorBCINSS = bc;
        it.BaseCalculo = bc;
        it.ValorISS = IssDoItem(Currency::FromDouble(iss), it.BaseCalculo, aliquota);
    }
}

}  // namespace nfse

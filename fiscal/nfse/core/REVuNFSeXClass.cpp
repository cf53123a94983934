#include "fiscal/nfse/core/REVuNFSeXClass.h"

#include "platform/rtl/SysUtils.h"

#include <cctype>

namespace nfse {

namespace {

// The letters and digits of `s`, in order: ASCII letters and digits and the Latin letters of
// U+00C0 to U+024F (accented ones included, the signs × and ÷ not); every other character goes.
std::string SoAlfanumericos(const std::string& s)
{
    std::string r;
    for (std::size_t i = 0; i < s.size();) {
        const auto u = static_cast<unsigned char>(s[i]);
        if (u < 0x80) {
            if (std::isalnum(u)) r += s[i];
            ++i;
            continue;
        }
        std::size_t n = u >= 0xF0 ? 4 : u >= 0xE0 ? 3 : u >= 0xC0 ? 2 : 1;
        if (i + n > s.size()) n = s.size() - i;
        if (n == 2 && (static_cast<unsigned char>(s[i + 1]) & 0xC0) == 0x80) {
            const unsigned codigo = ((u & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
            if (codigo >= 0xC0 && codigo <= 0x24F && codigo != 0xD7 && codigo != 0xF7) r.append(s, i, 2);
        }
        i += n;
    }
    return r;
}

std::string ComMascaraLink(const std::string& cnpj)
{
    const std::string d = SoAlfanumericos(cnpj);
    if (d.size() == 11)
        return d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "-" + d.substr(9, 2);
    if (d.size() == 14)
        return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" +
               d.substr(12, 2);
    return cnpj;
}

std::string TrocarTodos(const std::string& texto, const std::string& de, const std::string& para)
{
    return StringReplace(texto, de, para, rfReplaceAll);
}

// The first "%DataEmissao:<format>%" of the template, replaced at every occurrence by the date of
// issue in that format.
std::string TrocarDataEmissao(const std::string& texto, TDateTime dataEmissao)
{
    static const std::string kInicio = "%DataEmissao:";
    const auto inicio = texto.find(kInicio);
    if (inicio == std::string::npos) return texto;
    const auto fim = texto.find('%', inicio + kInicio.size());
    if (fim == std::string::npos) return texto;
    std::string formato = texto.substr(inicio + kInicio.size(), fim - inicio - kInicio.size());
    if (formato.empty()) formato = "DD/MM/YYYY";
    TFormatSettings fs = TFormatSettings::PtBR();
    fs.DateSeparator = '/';
    fs.TimeSeparator = ':';
    const std::string token = texto.substr(inicio, fim - inicio + 1);
    return TrocarTodos(texto, token, FormatDateTime(formato, DateOf(dataEmissao), fs));
}

}  // namespace

TNFSe::TNFSe() { Clear(); }

void TNFSe::Clear()
{
    NomeArq.clear();
    IdentificacaoRps.Tipo = TTipoRPS::trRPS;
    DataEmissao = TDateTime();

    NaturezaOperacao = TnfseNaturezaOperacao::no1;
    RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retNenhum;
    OptanteSimplesNacional = TnfseSimNao::snNao;
    OptanteMEISimei = TnfseSimNao::snNao;
    IncentivadorCultural = TnfseSimNao::snNao;
    StatusRps = TStatusRPS::srNormal;

    RpsSubstituido.Numero.clear();
    RpsSubstituido.Serie.clear();
    RpsSubstituido.Tipo = TTipoRPS::trRPS;

    SituacaoNfse = TStatusNFSe::snNormal;
    NfseCancelamento.DataHora = TDateTime();
    NfseSubstituidora.clear();
    Numero.clear();
    CodigoVerificacao.clear();
    Competencia = TDateTime();
    NfseSubstituida.clear();
    OutrasInformacoes.clear();
    InformacoesComplementares.clear();
    ValorCredito = Currency();

    TipoEmissao = TTipoEmissao::teNormalNFSe;
    EmpreitadaGlobal = TEmpreitadaGlobal::EgOutros;
    ModeloNFSe.clear();
    Canhoto = TnfseCanhoto::tcNenhum;
    LogradouLocalPrestacaoServico = TLogradouroLocalPrestacaoServico::llpTomador;

    Servico.ItemServico.Clear();
    Servico.Deducao.Clear();
    CondicaoPagamento.Parcelas.Clear();
    Quartos.Clear();
    email.Clear();
    Despesa.Clear();
    Genericos.Clear();

    verAplic.clear();
    OptanteSN = TOptanteSN::osnNaoOptante;
    RegimeApuracaoSN = TRegimeApuracaoSN::raFederaisMunicipalpeloSN;
}

std::string TNFSe::LinkNFSe(TLinkNFSeParam* LinkNFSeParam, const TFormatSettings& fs) const
{
    if (!LinkNFSeParam) return "";
    TLinkNFSeParam& p = *LinkNFSeParam;
    if (p.CodVerificacao.empty()) p.CodVerificacao = CodigoVerificacao;
    if (p.NumNFSe.empty()) p.NumNFSe = Numero;
    if (p.ChaveAcesso.empty()) p.ChaveAcesso = ChaveAcesso;
    if (p.ValorServico.empty()) p.ValorServico = CurrToStr(Servico.Valores.ValorLiquidoNfse, fs);
    if (p.CNPJ.empty()) p.CNPJ = Prestador.IdentificacaoPrestador.CpfCnpj;
    if (p.InscMun.empty()) p.InscMun = Prestador.IdentificacaoPrestador.InscricaoMunicipal;
    if (p.ID.empty()) p.ID = infNFSe.ID;

    std::string link = p.Ambiente == 0 ? p.ProLinkURL : p.HomLinkURL;
    link = TrocarTodos(link, "%CodVerif%", p.CodVerificacao);
    link = TrocarTodos(link, "%CodVerifSoAlfanum%", SoAlfanumericos(p.CodVerificacao));
    link = TrocarTodos(link, "%NumeroNFSe%", p.NumNFSe);
    link = TrocarTodos(link, "%ChaveAcesso%", p.ChaveAcesso);
    link = TrocarTodos(link, "%ValorServico%", p.ValorServico);
    link = TrocarTodos(link, "%Cnpj%", p.CNPJ);
    link = TrocarTodos(link, "%CnpjComMascara%", ComMascaraLink(p.CNPJ));
    link = TrocarTodos(link, "%InscMunic%", p.InscMun);
    link = TrocarTodos(link, "%xMunicipio%", AnsiLowerCase(SoAlfanumericos(p.xMunicipio)));
    link = TrocarTodos(link, "%ID%", p.ID);
    return TrocarDataEmissao(link, DataEmissao);
}

}  // namespace nfse

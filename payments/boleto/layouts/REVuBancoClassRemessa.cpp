// The base layout's remittance records (CNAB 400 and 240 headers and trailers, the CNAB 400
// message record) and the field helpers the bank detail writers share.

#include "payments/boleto/layouts/REVuBancoClass.h"

#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace {

using campos::DataDefinida;
using campos::Brancos;
using campos::LetrasEDigitosMaiusculos;
using campos::Zeros;

using campos::DiasEntre;

// A two-digit instruction code of the title; a longer code would be cut by the record.
std::string Instrucao(const std::string& valor, const char* campo) {
    return CampoNumero(Trim(valor), 2, campo);
}

// The plain letter of each Windows-1252 byte from 192 to 255.
const char kDobras[] = "AAAAAAACEEEEIIIIDNOOOOOx0UUUUYbBaaaaaaaceeeeiiiionooooo/0uuuuyby";

}  // namespace

// --- Field helpers shared by the layouts ---------------------------------------------------------

std::string TextoRemessa(std::string_view texto) {
    std::string saida;
    saida.reserve(texto.size());
    for (char c : texto) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || u == 127) continue;
        saida += c;
    }
    return saida;
}

std::string RemoverAcentosRemessa(std::string_view linha) {
    const std::string ansi = Utf8ToWin1252(linha, ' ');
    std::string saida;
    saida.reserve(ansi.size());
    for (char c : ansi) {
        const auto u = static_cast<unsigned char>(c);
        char d = c;
        if (u >= 192) d = kDobras[u - 192];
        else if (u < 32 || u > 126) d = ' ';
        saida += d;
    }
    return saida;
}

int RegistrosRemessa(const TStringList& itens) {
    int registros = 0;
    for (int i = 0; i < itens.Count(); ++i) {
        const std::string& item = itens[i];
        if (item.empty()) continue;
        ++registros;
        for (std::size_t p = item.find('\n'); p != std::string::npos; p = item.find('\n', p + 1))
            if (p + 1 < item.size()) ++registros;
    }
    return registros;
}

std::string RegistroRemessa(std::string_view linha, const std::vector<std::pair<int, int>>& preservar) {
    std::string saida = RemoverAcentosRemessa(linha);
    for (std::size_t i = 0; i < saida.size(); ++i) {
        char& c = saida[i];
        if (c < 'a' || c > 'z') continue;
        const int posicao = static_cast<int>(i) + 1;
        bool manter = false;
        for (const auto& [inicio, largura] : preservar) manter = manter || (posicao >= inicio && posicao < inicio + largura);
        if (!manter) c = static_cast<char>(c - 'a' + 'A');
    }
    return saida;
}

std::string CampoTexto(std::string_view texto, int largura) { return PadRight(TextoRemessa(texto), largura, ' '); }

std::string CampoNumero(std::string_view numero, int largura, std::string_view campo) {
    const std::string limpo = TextoRemessa(numero);
    if (!limpo.empty() && !SoDigitos(limpo))
        throw EREVuBoleto(std::string(campo) + " deve ter apenas dígitos: \"" + limpo + "\"");
    if (Length(limpo) > largura)
        throw EREVuBoleto(std::string(campo) + " não cabe em " + std::to_string(largura) + " posições: \"" + limpo +
                          "\"");
    return PadLeft(limpo, largura, '0');
}

std::string CampoDigito(std::string_view digito, std::string_view campo) {
    const std::string limpo = TextoRemessa(digito);
    if (Length(limpo) > 1) throw EREVuBoleto(std::string(campo) + " não cabe em 1 posição: \"" + limpo + "\"");
    return limpo.empty() ? std::string("0") : limpo;
}

std::string CampoValor(Currency valor, int largura, std::string_view campo) {
    const int64_t centavos = valor.ToScaled(2, TRoundingMode::HalfEven);
    if (centavos < 0) throw EREVuBoleto(std::string(campo) + " negativo: " + valor.ToString());
    return CampoNumero(std::to_string(centavos), largura, campo);
}

std::string DocumentoValido(std::string_view documento) {
    const std::string d = LetrasEDigitosMaiusculos(documento);
    if (d.empty()) return d;
    return (d.size() == 11 ? ValidarCPF(d) : ValidarCNPJ(d)).empty() ? d : std::string();
}

std::string CampoNFe(const TREVuDadosNFe* nfe) {
    if (!nfe) return Brancos(15) + Zeros(65);
    return CampoTexto(nfe->NumNFe, 15) + CampoValor(nfe->ValorNFe, 13, "Valor da NF-e") +
           campos::DataOuZeros(nfe->EmissaoNFe, "ddmmyyyy") + CampoNumero(Trim(nfe->ChaveNFe), 44, "Chave da NF-e");
}

void AdicionarRegistrosNFe400(TREVuTitulo& ATitulo, int porRegistro, TStringList& aRemessa) {
    TREVuListadeNFes& nfes = ATitulo.ListaDadosNFe();
    for (int i = 0; i < nfes.Count(); i += porRegistro) {
        std::string registro = "4";
        for (int k = i; k < i + porRegistro; ++k) registro += CampoNFe(k < nfes.Count() ? &nfes.Objects(k) : nullptr);
        aRemessa.Add(PadRight(registro, 394, ' ') + CampoNumero(IntToStr(aRemessa.Count() + 1), 6, "Sequência do registro"));
    }
}

std::vector<std::pair<int, int>> CamposNFe400(const std::string& ARegistro) {
    if (Length(ARegistro) != 400 || ARegistro[0] != '4') return {};
    return {{2, 15}, {82, 15}, {162, 15}};
}

std::string MontarRegistroSacadorAvalista400(const TREVuSacadoAvalista& avalista, std::string_view tipoInscricao,
                                              int sequencia) {
    const TREVuSacadoAvalista& a = avalista;
    return "5" + Brancos(120) + std::string(tipoInscricao) +
           CampoNumero(campos::LetrasEDigitosMaiusculos(a.CNPJCPF), 14, "CNPJ/CPF do sacador avalista") +
           CampoTexto(a.Logradouro + " " + a.Numero + " " + a.Complemento, 40) + CampoTexto(a.Bairro, 12) +
           CampoNumero(OnlyNumber(a.CEP), 8, "CEP do sacador avalista") + CampoTexto(a.Cidade, 15) +
           CampoTexto(a.UF, 2) + Brancos(180) + CampoNumero(IntToStr(sequencia), 6, "Sequência do registro");
}

std::string ChaveNFeAposRegistro(TREVuTitulo& ATitulo, std::string_view semNFe) {
    if (ATitulo.ListaDadosNFe().Count() == 0) return std::string(semNFe);
    return TextoRemessa(ATitulo.ListaDadosNFe().Objects(0).ChaveNFe);
}

// --- Field codes -----------------------------------------------------------------------------------

std::string TREVuBancoClass::MontaInstrucoesCNAB400(TREVuTitulo& ATitulo, int ARegistro) {
    if (ATitulo.Mensagem.Count() <= 1) return {};
    auto linha = [&](int k) {
        if (k >= ATitulo.Mensagem.Count()) return Brancos(80);
        return PadRight(RemoverAcentosRemessa(TextoRemessa(ATitulo.Mensagem[k])), 80, ' ');
    };
    const TREVuCedente& cedente = Cedente();
    std::string nossoNumero, digito;
    DefineNossoNumeroEDigito(ATitulo, nossoNumero, digito);
    return "2" + linha(1) + linha(2) + linha(3) + linha(4) + Zeros(6) + Zeros(13) + Zeros(6) + Zeros(13) +
           Brancos(7) + CampoNumero(IntToStr(StrToIntDef(Trim(ATitulo.Carteira()), 0)), 3, "Carteira") +
           CampoNumero(IntToStr(StrToInt64Def(OnlyNumber(cedente.Agencia()), 0)), 5, "Agência") +
           CampoNumero(IntToStr(StrToInt64Def(OnlyNumber(cedente.Conta()), 0)), 7, "Conta") +
           CampoDigito(cedente.ContaDigito, "Dígito da conta") + CampoNumero(nossoNumero, 11, "Nosso número") +
           CampoDigito(digito, "Dígito do nosso número") +
           CampoNumero(IntToStr(ARegistro + 1), 6, "Sequência do registro");
}

std::string TREVuBancoClass::DefineEspecieDoc(TREVuTitulo& ATitulo) {
    const std::string especie = UpperCase(Trim(ATitulo.EspecieDoc));
    struct TCodigo {
        const char* especie;
        const char* codigo;
    };
    static const TCodigo k240[] = {
        {"CH", "01"},  {"DM", "02"},  {"DMI", "03"}, {"DS", "04"}, {"DSI", "05"}, {"DR", "06"},  {"LC", "07"},
        {"NCC", "08"}, {"NCE", "09"}, {"NCI", "10"}, {"NCR", "11"}, {"NP", "12"}, {"NPR", "13"}, {"TM", "14"},
        {"TS", "15"},  {"NS", "16"},  {"RC", "17"},  {"FAT", "18"}, {"ND", "19"}, {"AP", "20"},  {"ME", "21"},
        {"PC", "22"},  {"NF", "23"},  {"DD", "24"},  {"CPR", "25"},
    };
    static const TCodigo k400[] = {
        {"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"CS", "04"}, {"REC", "05"},
        {"LC", "10"}, {"ND", "11"}, {"DS", "12"}, {"BDP", "32"}, {"OU", "99"},
    };
    if (Boleto().LayoutRemessa == TREVuLayoutRemessa::c240) {
        for (const auto& c : k240)
            if (especie == c.especie) return c.codigo;
        return "99";
    }
    for (const auto& c : k400)
        if (especie == c.especie) return c.codigo;
    return ATitulo.EspecieDoc;
}

std::string TREVuBancoClass::DefineTipoSacado(TREVuTitulo& ATitulo) {
    switch (ATitulo.Sacado().Pessoa) {
    case TREVuPessoa::pFisica: return "01";
    case TREVuPessoa::pJuridica: return "02";
    default: return "99";
    }
}

std::string TREVuBancoClass::DefineTipoSacadoAvalista(TREVuTitulo& ATitulo) {
    switch (ATitulo.Sacado().SacadoAvalista.Pessoa) {
    case TREVuPessoa::pFisica: return "1";
    case TREVuPessoa::pJuridica: return "2";
    case TREVuPessoa::pOutras: return "9";
    default: return "0";
    }
}

std::string TREVuBancoClass::DefineCarteiraEnvio(TREVuTitulo& ATitulo) {
    return ATitulo.CarteiraEnvio == TREVuCarteiraEnvio::tceCedente ? "2" : "1";
}

std::string TREVuBancoClass::DefineInstrucaoProtestoCNAB400(TREVuTitulo& ATitulo) {
    const std::string instrucao1 = Instrucao(ATitulo.Instrucao1, "Instrução 1");
    const std::string instrucao2 = Instrucao(ATitulo.Instrucao2, "Instrução 2");
    const TDateTime vencimento = ATitulo.Vencimento();
    if (DataDefinida(ATitulo.DataProtesto()) && ATitulo.DataProtesto().Value() > vencimento.Value())
        return (instrucao1 == "00" ? "06" : instrucao1) +
               CampoNumero(std::to_string(DiasEntre(vencimento, ATitulo.DataProtesto())), 2, "Dias de protesto");
    if (TipoOcorrenciaToCodRemessa(ATitulo.OcorrenciaOriginal().Tipo) == "31") return "9999";
    if (DataDefinida(ATitulo.DataBaixa) && ATitulo.DataBaixa.Value() > vencimento.Value())
        return instrucao2 + CampoNumero(std::to_string(DiasEntre(vencimento, ATitulo.DataBaixa)), 2, "Dias para baixa");
    return instrucao1 + instrucao2;
}

std::string TREVuBancoClass::DefineCaracTitulo(TREVuTitulo& ATitulo) {
    switch (ATitulo.CaracTitulo) {
    case TREVuCaracTitulo::tcVinculada: return "2";
    case TREVuCaracTitulo::tcCaucionada: return "3";
    case TREVuCaracTitulo::tcDescontada: return "4";
    case TREVuCaracTitulo::tcVendor: return "5";
    default: return "1";
    }
}

std::string TREVuBancoClass::DefineCodigoProtesto(TREVuTitulo& ATitulo) {
    switch (ATitulo.CodigoNegativacao) {
    case TREVuCodigoNegativacao::cnProtestarCorrido: return "1";
    case TREVuCodigoNegativacao::cnProtestarUteis: return "2";
    case TREVuCodigoNegativacao::cnNaoProtestar: return "3";
    case TREVuCodigoNegativacao::cnNegativar: return "7";
    case TREVuCodigoNegativacao::cnNaoNegativar: return "8";
    default: return "0";
    }
}

std::string TREVuBancoClass::DefineTipoDiasProtesto(TREVuTitulo& ATitulo) {
    switch (ATitulo.TipoDiasProtesto()) {
    case TREVuTipoDiasIntrucao::diCorridos: return "1";
    case TREVuTipoDiasIntrucao::diUteis: return "2";
    }
    return "3";
}

std::string TREVuBancoClass::DefineAceite(TREVuTitulo& ATitulo) {
    return ATitulo.Aceite == TREVuAceiteTitulo::atSim ? "A" : "N";
}

std::string TREVuBancoClass::DefineCodigoMoraJuros(TREVuTitulo& ATitulo) {
    if (!ATitulo.CodigoMora().empty()) return ATitulo.CodigoMora();
    if (ATitulo.ValorMoraJuros > 0)
        return ATitulo.CodigoMoraJuros == TREVuCodigoJuros::cjTaxaMensal ||
                       ATitulo.CodigoMoraJuros == TREVuCodigoJuros::cjValorMensal
                   ? "2"
                   : "1";
    return "3";
}

std::string TREVuBancoClass::DefineDataMoraJuros(TREVuTitulo& ATitulo, const std::string& AFormat) {
    if (ATitulo.ValorMoraJuros > 0 && DataDefinida(ATitulo.DataMoraJuros))
        return FormatDateTime(AFormat, ATitulo.DataMoraJuros);
    return Zeros(static_cast<int>(AFormat.size()));
}

std::string TREVuBancoClass::DefineCodigoDesconto(TREVuTitulo& ATitulo) {
    if (ATitulo.ValorDesconto > Currency())
        return ATitulo.TipoDesconto == TREVuTipoDesconto::tdPercentualAteDataInformada ? "2" : "1";
    return "0";
}

std::string TREVuBancoClass::DefineDataDesconto(TREVuTitulo& ATitulo, const std::string& AFormat) {
    if (ATitulo.ValorDesconto > Currency() && DataDefinida(ATitulo.DataDesconto))
        return FormatDateTime(AFormat, ATitulo.DataDesconto);
    return Zeros(static_cast<int>(AFormat.size()));
}

std::string TREVuBancoClass::DefineCodigoMulta(TREVuTitulo& ATitulo) { return ATitulo.PercentualMulta > 0 ? "2" : "0"; }

std::string TREVuBancoClass::DefineDataMulta(TREVuTitulo& ATitulo, const std::string& AFormat) {
    if (ATitulo.PercentualMulta <= 0) return Zeros(static_cast<int>(AFormat.size()));
    const TDateTime data = DataDefinida(ATitulo.DataMulta) ? ATitulo.DataMulta : IncDay(ATitulo.Vencimento(), 1);
    return FormatDateTime(AFormat, data);
}

std::string TREVuBancoClass::DefineTipoInscricao() {
    return Cedente().TipoInscricao == TREVuPessoa::pFisica ? "1" : "2";
}

std::string TREVuBancoClass::DefineResponsEmissao() {
    switch (Cedente().ResponEmissao) {
    case TREVuResponEmissao::tbBancoEmite: return "1";
    case TREVuResponEmissao::tbBancoReemite: return "4";
    case TREVuResponEmissao::tbBancoNaoReemite: return "5";
    default: return "2";
    }
}

std::string TREVuBancoClass::DefineCampoConvenio(int ATam) { return CampoNumero(Cedente().Convenio, ATam, "Convênio"); }

std::string TREVuBancoClass::DefineCampoDigitoAgencia() { return PadLeft(TextoRemessa(Cedente().AgenciaDigito), 1, '0'); }

std::string TREVuBancoClass::DefineCampoDigitoConta() { return PadLeft(TextoRemessa(Cedente().ContaDigito), 1, '0'); }

std::string TREVuBancoClass::DefineCampoDigitoAgenciaConta() {
    return PadLeft(TextoRemessa(Cedente().DigitoVerificadorAgenciaConta), 1, ' ');
}

std::string TREVuBancoClass::DefineCampoReservadoHeader() {
    return Brancos(20) + PadRight("REMESSA-PRODUCAO", 20, ' ') + Brancos(29);
}

std::string TREVuBancoClass::DefineTipoDocumento() {
    return Cedente().TipoDocumento == TREVuTipoDocumento::Escritural ? "2" : "1";
}

std::string TREVuBancoClass::DefineAceiteSimNao(TREVuTitulo& ATitulo) {
    return ATitulo.Aceite == TREVuAceiteTitulo::atSim ? "S" : "N";
}

// --- Headers and trailers ------------------------------------------------------------------------

void TREVuBancoClass::GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) {
    const TDateTime data = DataDefinida(Boleto().DataArquivo) ? Boleto().DataArquivo : Boleto().Agora();
    aRemessa.Add(MontarHeader400(NumeroRemessa, Cedente().Nome, CampoNumero(IntToStr(m_numero), 3, "Número do banco"),
                                 m_nome, data));
}

std::string TREVuBancoClass::MontarHeader400SemNumero(const std::string& numeroBanco, const std::string& nomeBanco) {
    return MontarHeader400SemNumero(numeroBanco, nomeBanco, Cedente().CodigoCedente);
}

std::string TREVuBancoClass::MontarHeader400SemNumero(const std::string& numeroBanco, const std::string& nomeBanco,
                                                      const std::string& codigoEmpresa) {
    return "01REMESSA01" + CampoTexto("COBRANCA", 15) + CampoTexto(codigoEmpresa, 20) + CampoTexto(Cedente().Nome, 30) +
           numeroBanco + CampoTexto(nomeBanco, 15) + FormatDateTime("ddmmyy", Boleto().Agora()) + Brancos(294) +
           "000001";
}

std::string TREVuBancoClass::MontarHeader400(int NumeroRemessa, const std::string& nomeEmpresa,
                                             const std::string& numeroBanco, const std::string& nomeBanco,
                                             TDateTime data) {
    const std::string parametro = TextoRemessa(m_codParametroMovimento);
    if (Length(parametro) > 3) throw EREVuBoleto("Parâmetro de movimento não cabe em 3 posições: \"" + parametro + "\"");
    const std::string linha = "01REMESSA01" + PadRight("COBRANCA", 15, ' ') +
                              CampoNumero(Cedente().CodigoCedente, 20, "Código do cedente") +
                              CampoTexto(nomeEmpresa, 30) + numeroBanco + CampoTexto(nomeBanco, 15) +
                              FormatDateTime("ddmmyy", data) + Brancos(7) + PadLeft(parametro, 3, ' ') +
                              CampoNumero(IntToStr(NumeroRemessa), 7, "Número da remessa") + Brancos(277) + "000001";
    return AnsiUpperCase(linha);
}

void TREVuBancoClass::GerarRegistroTrailler400(TStringList& aRemessa) {
    aRemessa.Add("9" + Brancos(393) + CampoNumero(IntToStr(aRemessa.Count() + 1), 6, "Sequência do registro"));
}

std::string TREVuBancoClass::GerarRegistroHeader240(int NumeroRemessa) {
    TREVuCedente& cedente = Cedente();
    if (Length(cedente.ContaDigito) > 1 && Trim(cedente.DigitoVerificadorAgenciaConta).empty())
        cedente.DigitoVerificadorAgenciaConta = RightStr(cedente.ContaDigito, 1);

    const std::string codigoBeneficiario = Trim(DefineCodBeneficiarioHeader());
    const std::string blocoConta =
        !codigoBeneficiario.empty()
            ? CampoNumero(codigoBeneficiario, 14, "Código do beneficiário")
            : CampoNumero(cedente.Conta(), 12, "Conta") + DefineCampoDigitoConta() + DefineCampoDigitoAgenciaConta();
    const std::string banco = CampoNumero(IntToStr(m_numero), 3, "Número do banco");
    const std::string documento = LetrasEDigitosMaiusculos(cedente.CNPJCPF());
    const TDateTime agora = Boleto().Agora();
    const std::string dia = FormatDateTime("ddmmyyyy", agora);

    const std::string arquivo =
        banco + "0000" + "0" + Brancos(9) + DefineTipoInscricao() +
        CampoNumero(documento, 14, "CNPJ/CPF do beneficiário") + DefineCampoConvenio(20) +
        CampoNumero(OnlyNumber(cedente.Agencia()), 5, "Agência") + DefineCampoDigitoAgencia() + blocoConta +
        CampoTexto(cedente.Nome, 30) + CampoTexto(m_nome, 30) + Brancos(10) + "1" + dia +
        FormatDateTime("hhnnss", agora) + CampoNumero(IntToStr(NumeroRemessa), 6, "Número da remessa") +
        CampoNumero(IntToStr(m_layoutVersaoArquivo), 3, "Versão do layout do arquivo") +
        CampoNumero(m_densidadeGravacao, 5, "Densidade de gravação") + DefineCampoReservadoHeader();
    const std::string lote =
        banco + "0001" + "1" + "R" + "01" + Brancos(2) +
        CampoNumero(IntToStr(m_layoutVersaoLote), 3, "Versão do layout do lote") + " " + DefineTipoInscricao() +
        CampoNumero(DocumentoValido(documento), 15, "CNPJ/CPF do beneficiário") +
        DefineCampoConvenio(20) + CampoNumero(cedente.Agencia(), 5, "Agência") + DefineCampoDigitoAgencia() +
        blocoConta + CampoTexto(cedente.Nome, 30) + Brancos(40) + Brancos(40) +
        CampoNumero(IntToStr(NumeroRemessa), 8, "Número da remessa") + dia + Zeros(8) + Brancos(33);
    return arquivo + "\r\n" + lote;
}

std::string TREVuBancoClass::GerarRegistroTrailler240(TStringList& aRemessa) {
    // The counters belong to one remittance: the next one starts from zero even after a failure.
    struct TZerarContadores {
        TREVuBancoClass& layout;
        ~TZerarContadores() {
            layout.QtdRegsLote = 0;
            layout.QtdRegsCobranca = 0;
            layout.VlrRegsCobranca = Currency();
        }
    } zerar{*this};

    // The header item holds the file header and the batch header: the batch is every record
    // but the file header, plus its trailer.
    QtdRegsLote = RegistrosRemessa(aRemessa) - 2;
    const std::string banco = CampoNumero(IntToStr(m_numero), 3, "Número do banco");
    const std::string lote = banco + "0001" + "5" + Brancos(9) +
                             CampoNumero(IntToStr(QtdRegsLote + 2), 6, "Registros do lote") +
                             CampoNumero(IntToStr(QtdRegsCobranca), 6, "Títulos do lote") +
                             CampoValor(VlrRegsCobranca, 17, "Valor dos títulos do lote") + Zeros(6) + Zeros(17) +
                             Zeros(6) + Zeros(17) + Zeros(6) + Zeros(17) + Brancos(8) + Brancos(117);
    const std::string arquivo = banco + "9999" + "9" + Brancos(9) + "000001" +
                                CampoNumero(IntToStr(QtdRegsLote + 4), 6, "Registros do arquivo") + Zeros(6) +
                                Brancos(205);
    return lote + "\r\n" + arquivo;
}

std::string MontarRegistroMensagem69(const TStringList& mensagem, int linhas, int sequencia) {
    std::string registro = "20";
    for (int i = 0; i < linhas; ++i) registro += CampoTexto(i < mensagem.Count() ? mensagem[i] : std::string(), 69);
    return PadRight(registro, 394, ' ') + CampoNumero(IntToStr(sequencia), 6, "Sequência do registro");
}

std::string CampoDecimal(double valor, int largura, std::string_view campo) {
    const double centesimos = std::nearbyint(valor * 100.0);
    if (centesimos < 0) throw EREVuBoleto(std::string(campo) + " negativo");
    return CampoNumero(std::to_string(static_cast<long long>(centesimos)), largura, campo);
}

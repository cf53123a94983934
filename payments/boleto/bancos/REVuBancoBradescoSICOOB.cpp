// Bradesco for Sicoob: identity, the full nosso número and its digit, barcode, the tables, and
// the CNAB 400 remittance and return.

#include "payments/boleto/bancos/REVuBancoBradescoSICOOB.h"

#include "payments/boleto/bancos/REVuBancoBic.h"
#include "payments/boleto/bancos/REVuBancoNordeste.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/SysUtils.h"

#include <vector>

REVU_REGISTRAR_BANCO(TREVuBancoBradescoSICOOB, cobBradescoSICOOB);

namespace {

using campos::Brancos;
using campos::DataOuZeros;
using campos::LetrasEDigitosMaiusculos;
using campos::TRegistroRetorno;
using campos::Zeros;
using Oc = TREVuTipoOcorrencia;

// Bic's occurrences without 29, which this bank does not send.
const std::vector<TOcorrenciaRetorno> kOcorrenciasBradescoSICOOB = [] {
    std::vector<TOcorrenciaRetorno> tabela;
    for (const auto& o : bic::Ocorrencias())
        if (o.codigo != 29) tabela.push_back(o);
    return tabela;
}();

const int kAlteracaoRejeitada[] = {1, 4, 5, 8, 15, 16, 17, 18, 24, 29, 30, 31, 33, 34, 38, 39, 40, 42, 60, 85};
const int kBaixadoInstAgencia[] = {0, 14, 15};
const int kBaixadoViaArquivo[] = {10};
const int kBaixaRejeitada[] = {4, 7, 8, 10, 15, 40, 42, 60, 77, 85};
const int kComandoRecusado[] = {1,  2,  4,  5,  7,  8,  10, 15, 16, 17, 18, 20, 21, 22, 24, 28, 29, 30,
                                31, 33, 34, 36, 38, 39, 40, 41, 42, 45, 46, 47, 48, 50, 53, 60, 85, 86};
const int kDebitoTarifas[] = {3, 4, 8};
const int kDesagendamento[] = {81, 82};
const int kCEPIrregular[] = {48};
const int kRegistroConfirmado[] = {0, 17, 21, 24, 38, 39, 43, 45, 46, 47, 48, 50, 53, 54, 67, 68, 69, 70, 71, 72, 73, 75, 86};
const int kRegistroRecusado[] = {2,  3,  4,  5,  7,  8,  9,  10, 16, 18, 20, 21, 22,
                                 24, 38, 44, 50, 63, 68, 69, 70, 71, 72, 73, 74, 75};

const nordeste::TGrupoMotivos kGrupos[] = {
    {Oc::toRetornoAlteracaoOutrosDadosRejeitada, kAlteracaoRejeitada},
    {Oc::toRetornoBaixadoInstAgencia, kBaixadoInstAgencia},
    {Oc::toRetornoBaixadoViaArquivo, kBaixadoViaArquivo},
    {Oc::toRetornoBaixaRejeitada, kBaixaRejeitada},
    {Oc::toRetornoComandoRecusado, kComandoRecusado},
    {Oc::toRetornoDebitoTarifas, kDebitoTarifas},
    {Oc::toRetornoDesagendamentoDebitoAutomatico, kDesagendamento},
    {Oc::toRetornoEntradaRejeitaCEPIrregular, kCEPIrregular},
    {Oc::toRetornoRegistroConfirmado, kRegistroConfirmado},
    {Oc::toRetornoRegistroRecusado, kRegistroRecusado},
};

using campos::Data6;

std::string Tipo(TREVuPessoa pessoa) {
    return pessoa == TREVuPessoa::pFisica ? "01" : pessoa == TREVuPessoa::pJuridica ? "02" : "00";
}

std::string EspecieBradescoSICOOB(const std::string& especie) {
    if (Trim(especie) == "OU") return "99";
    const std::string codigo = nordeste::CodigoEspecie(especie);
    return codigo.empty() ? especie : codigo;
}

std::string Linha80(const TStringList& mensagem, int k) {
    return k < mensagem.Count() ? CampoTexto(mensagem[k], 80) : Brancos(80);
}

}  // namespace

TREVuBancoBradescoSICOOB::TREVuBancoBradescoSICOOB(TREVuBanco& owner) : TREVuBancoClass(owner) {
    m_digito = 2;
    m_nome = "Bradesco";
    m_numero = 237;
    m_tamanhoMaximoNossoNum = 6;
    m_tamanhoAgencia = 4;
    m_tamanhoConta = 7;
    m_tamanhoCarteira = 2;
    m_numeroCorrespondente = 756;
}

std::string TREVuBancoBradescoSICOOB::MontarNossoNumeroCompleto(TREVuTitulo& ATitulo) {
    return FormatDateTime("yy", ATitulo.DataDocumento) + CampoNumero(Trim(Cedente().Convenio), 3, "Convênio") +
           ATitulo.NossoNumero();
}

std::string TREVuBancoBradescoSICOOB::CalcularDigitoVerificador(TREVuTitulo& ATitulo) {
    return DigitoModulo11(RestoModulo11("9" + MontarNossoNumeroCompleto(ATitulo), 2, 7), "P");
}

std::string TREVuBancoBradescoSICOOB::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) {
    const TOcorrenciaRetorno* o = OcorrenciaDoCodigo(kOcorrenciasBradescoSICOOB, StrToIntDef(TipoOcorrenciaToCod(TipoOcorrencia), 0));
    return o ? o->descricao : std::string();
}

TREVuTipoOcorrencia TREVuBancoBradescoSICOOB::CodOcorrenciaToTipo(int CodOcorrencia) {
    return TipoDaOcorrencia(kOcorrenciasBradescoSICOOB, CodOcorrencia);
}

std::string TREVuBancoBradescoSICOOB::TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) {
    const std::string codigo = CodigoDaOcorrencia(kOcorrenciasBradescoSICOOB, TipoOcorrencia);
    return codigo.empty() ? "02" : codigo;
}

std::string TREVuBancoBradescoSICOOB::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) {
    if (TipoOcorrencia == Oc::toRetornoBaixadoInstAgencia && CodMotivo == 0) return "00-Baixa Comandada";
    return nordeste::TextoMotivo(kGrupos, TipoOcorrencia, CodMotivo);
}

TREVuTipoOcorrencia TREVuBancoBradescoSICOOB::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    return nordeste::TipoRemessa(CodOcorrencia);
}

std::string TREVuBancoBradescoSICOOB::MontarCodigoBarras(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    return MontarCodigoBarrasCampoLivre(
        ATitulo, CampoNumero(OnlyNumber(c.Agencia()), 4, "Agência") +
                     CampoNumero(OnlyNumber(ATitulo.Carteira()), 2, "Carteira") + MontarNossoNumeroCompleto(ATitulo) +
                     PadLeft(RightStr(OnlyNumber(c.Conta()), 7), 7, '0') + "0");
}

std::string TREVuBancoBradescoSICOOB::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    return MontarNossoNumeroCompleto(ATitulo) + CalcularDigitoVerificador(ATitulo);
}

// --- CNAB 400 ------------------------------------------------------------------------------------

void TREVuBancoBradescoSICOOB::GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    aRemessa.Add(UpperCase(
        "01REMESSA01" + CampoTexto("COBRANCA", 15) +
        CampoNumero(OnlyNumber(c.Agencia()) + Trim(c.AgenciaDigito), 13, "Agência e dígito") +
        CampoNumero(Trim(c.CodigoCedente), 7, "Código do cedente") + CampoTexto(c.Nome, 30) + "756" +
        CampoTexto("BANCOOB", 15) + FormatDateTime("ddmmyy", Boleto().Agora()) + Brancos(8) + "SX" +
        CampoNumero(IntToStr(NumeroRemessa), 7, "Número da remessa") + Brancos(277) + "000001"));
}

void TREVuBancoBradescoSICOOB::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    TREVuTitulo& t = ATitulo;
    const TREVuSacado& s = t.Sacado();
    const TREVuSacadoAvalista& avalista = s.SacadoAvalista;
    const std::string movimento = nordeste::CodigoRemessa(t.OcorrenciaOriginal().Tipo);
    const std::string mensagem = t.Mensagem.Count() > 0 ? t.Mensagem[0] : std::string();
    const int antes = aRemessa.Count();

    aRemessa.Add(UpperCase(
        "1" + Zeros(19) + CampoNumero(OnlyNumber(c.Agencia()) + Trim(c.AgenciaDigito), 10, "Agência e dígito") +
        CampoNumero(Trim(c.CodigoCedente), 7, "Código do cedente") +
        CampoTexto(t.SeuNumero.empty() ? t.NumeroDocumento : t.SeuNumero, 25) + Zeros(8) +
        MontarNossoNumeroCompleto(t) + CalcularDigitoVerificador(t) +
        CampoValor(t.Emissao().ValorDescontoAntDia, 10, "Desconto por dia de antecipação") +
        (c.ResponEmissao == TREVuResponEmissao::tbCliEmite ? "2" : "1") + "N" + Brancos(14) + movimento +
        CampoTexto(t.NumeroDocumento.empty() ? t.SeuNumero : t.NumeroDocumento, 10) + Data6(t.Vencimento()) +
        CampoValor(t.ValorDocumento(), 13, "Valor do documento") + Zeros(8) + CampoTexto(EspecieBradescoSICOOB(t.EspecieDoc), 2) +
        "N" + Data6(t.DataDocumento) + nordeste::Instrucoes(t, movimento) +
        CampoValor(Currency::FromDouble(t.ValorMoraJuros, TRoundingMode::HalfEven), 13, "Juros de mora") +
        DataOuZeros(t.DataDesconto, "ddmmyy", EncodeDate(2000, 1, 1)) +
        CampoValor(t.ValorDesconto, 13, "Valor do desconto") + Zeros(13) +
        CampoValor(t.ValorAbatimento, 13, "Valor do abatimento") + Tipo(s.Pessoa) +
        CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 14, "CNPJ/CPF do pagador") + CampoTexto(s.NomeSacado, 40) +
        CampoTexto(s.Logradouro + " " + s.Numero + " " + s.Bairro + " " + s.Cidade + " " + s.UF, 40) +
        CampoTexto(mensagem, 12) + CampoTexto(OnlyNumber(s.CEP), 8) + " " +
        CampoNumero(LetrasEDigitosMaiusculos(avalista.CNPJCPF), 14, "CNPJ/CPF do avalista") +
        Tipo(avalista.Pessoa) + CampoTexto(avalista.NomeAvalista, 43) +
        CampoNumero(IntToStr(antes + 1), 6, "Sequência do registro")));

    if (t.Mensagem.Count() < 2) return;
    aRemessa.Add(UpperCase("2" + Linha80(t.Mensagem, 1) + Linha80(t.Mensagem, 2) + Linha80(t.Mensagem, 3) +
                           Linha80(t.Mensagem, 4) + Brancos(45) +
                           CampoNumero(IntToStr(StrToIntDef(Trim(t.Carteira()), 0)), 3, "Carteira") + Zeros(25) +
                           CampoNumero(IntToStr(antes + 2), 6, "Sequência do registro")));
}

void TREVuBancoBradescoSICOOB::LerRetorno400(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& cedente = Cedente();
    const TRegistroRetorno header(ARetorno, 0);
    // The file names the correspondent, Sicoob.
    if (StrToIntDef(header.Campo(77, 3), -1) != m_numeroCorrespondente)
        throw EREVuBoleto(boleto.NomeArqRetorno + "não é um arquivo de retorno do " + m_nome);

    const std::string nome = Trim(header.Campo(47, 30));
    const std::string agencia = Trim(header.Campo(101, m_tamanhoAgencia));
    const std::string agenciaDigito = header.Campo(105, 1);
    const std::string conta = Trim(header.Campo(106, m_tamanhoConta));
    const std::string contaDigito = header.Campo(113, 1);
    boleto.NumeroArquivo = static_cast<int>(campos::NumeroDe(header.Campo(109, 5)));
    boleto.DataArquivo = header.Data6(95, "data do arquivo");

    // The beneficiary's document stands in the first detail.
    if (ARetorno.Count() < 2) header.Recusar("o arquivo de retorno não tem registros de detalhe");
    const TRegistroRetorno primeiro(ARetorno, 1);
    const std::string documento = primeiro.Campo(4, 14);
    ValidarDadosRetorno(agencia, conta, documento, false);

    cedente.TipoInscricao = campos::NumeroDe(primeiro.Campo(2, 2)) == 1 ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;
    cedente.SetCNPJCPF(documento);
    cedente.Nome = nome;
    cedente.SetAgencia(agencia);
    cedente.AgenciaDigito = agenciaDigito;
    cedente.SetConta(conta);
    cedente.ContaDigito = contaDigito;

    PercorrerDetalhes400(boleto, ARetorno, [&](const TRegistroRetorno& d, TREVuTitulo& t) {
        t.SeuNumero = d.Campo(38, 25);
        const int ocorrencia = static_cast<int>(d.Numero(109, 2, "código da ocorrência"));
        t.OcorrenciaOriginal().Tipo = CodOcorrenciaToTipo(ocorrencia);
        nordeste::LerMotivos400(d, t, ocorrencia, *this);
        t.DataOcorrencia = d.Data6(111, "data da ocorrência");
        t.NumeroDocumento = d.Campo(117, 10);
        if (d.Campo(147, 2) != "00") t.SetVencimento(d.Data6(147, "vencimento"));
        t.SetValorDocumento(d.Valor(153, 13, "valor do título"));
        t.ValorRecebido = LerValoresRetorno400(d, t);
        t.SetCarteira(d.Campo(108, 1));
        t.SetNossoNumero(d.Campo(76, 6));
        t.ValorDespesaCobranca = d.Valor(176, 13, "despesas de cobrança");
        t.ValorOutrasDespesas = d.Valor(189, 13, "outras despesas");
        const TDateTime credito = d.Data6(296, "data do crédito");
        if (campos::DataDefinida(credito)) t.DataCredito = credito;
    });
}

// Bic: identity, the printed and file digits, barcode, the occurrence tables and the CNAB 400
// remittance (type 1 and type 2 records).

#include "payments/boleto/bancos/REVuBancoBic.h"

#include "payments/boleto/bancos/REVuBancoNordeste.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/SysUtils.h"

REVU_REGISTRAR_BANCO(TREVuBancoBic, cobBicBanco);

namespace {

using campos::Brancos;
using campos::DataOuZeros;
using campos::LetrasEDigitosMaiusculos;
using campos::Zeros;
using Oc = TREVuTipoOcorrencia;

const TOcorrenciaRetorno kOcorrenciasBic[] = {
    {2, Oc::toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, Oc::toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {99, Oc::toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {6, Oc::toRetornoLiquidado, "06-Liquidação normal"},
    {9, Oc::toRetornoBaixadoViaArquivo, "09-Baixado Automaticamente via Arquivo"},
    {10, Oc::toRetornoBaixadoInstAgencia, "10-Baixado conforme instruções da Agência"},
    {11, Oc::toRetornoTituloEmSer, "11-Em Ser - Arquivo de Títulos pendentes"},
    {12, Oc::toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, Oc::toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, Oc::toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {15, Oc::toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
    {16, Oc::toRetornoTituloPagoEmCheque, "16-Titulo Pago em Cheque - Vinculado"},
    {17, Oc::toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação após baixa ou Título não registrado"},
    {18, Oc::toRetornoAcertoDepositaria, "18-Acerto de Depositária"},
    {19, Oc::toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto"},
    {20, Oc::toRetornoRecebimentoInstrucaoSustarProtesto,
     "20-Confirmação Recebimento Instrução Sustação de Protesto"},
    {21, Oc::toRetornoAcertoControleParticipante, "21-Acerto do Controle do Participante"},
    {22, Oc::toRetornoTituloPagamentoCancelado, "22-Titulo com Pagamento Cancelado"},
    {23, Oc::toRetornoEncaminhadoACartorio, "23-Entrada do Título em Cartório"},
    {24, Oc::toRetornoEntradaRejeitaCEPIrregular, "24-Entrada rejeitada por CEP Irregular"},
    {27, Oc::toRetornoBaixaRejeitada, "27-Baixa Rejeitada"},
    {28, Oc::toRetornoDebitoTarifas, "28-Débito de tarifas/custas"},
    {29, Oc::toRetornoOcorrenciasDoSacado, "29-Ocorrências do Sacado"},
    {30, Oc::toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Outros Dados Rejeitados"},
    {32, Oc::toRetornoComandoRecusado, "32-Instrução Rejeitada"},
    {33, Oc::toRetornoRecebimentoInstrucaoAlterarDados, "33-Confirmação Pedido Alteração Outros Dados"},
    {34, Oc::toRetornoRetiradoDeCartorio, "34-Retirado de Cartório e Manutenção Carteira"},
    {35, Oc::toRetornoDesagendamentoDebitoAutomatico, "35-Desagendamento do débito automático"},
};

using campos::Data6;

// Characters 2 and 3 of the modalidade, which the nosso-número key and the barcode take.
std::string ModalidadeChave(const TREVuCedente& c) {
    return CampoNumero(Copy(c.Modalidade, 2, 2), 2, "Modalidade (posições 2 e 3)");
}

// Position 108: "4" for carteira 09; another carteira of one digit stands for itself.
std::string CodigoCarteira(const TREVuTitulo& t) {
    const std::string carteira = PadLeft(Trim(t.Carteira()), 2, '0');
    if (carteira == "09") return "4";
    return CampoNumero(IntToStr(StrToIntDef(carteira, 0)), 1, "Carteira");
}

}  // namespace

namespace bic {

std::span<const TOcorrenciaRetorno> Ocorrencias() { return kOcorrenciasBic; }

}  // namespace bic

TREVuBancoBic::TREVuBancoBic(TREVuBanco& owner) : TREVuBancoClass(owner) {
    m_digito = 2;
    m_nome = "Bradesco";
    m_numero = 237;
    m_tamanhoMaximoNossoNum = 6;
    m_tamanhoAgencia = 4;
    m_tamanhoConta = 7;
    m_tamanhoCarteira = 2;
}

std::string TREVuBancoBic::CalcularDigitoVerificadorArquivo(TREVuTitulo& ATitulo) {
    const int resto = RestoModulo11(Trim(Cedente().Modalidade) + ATitulo.NossoNumero(), 2, 9);
    if (resto == 0 || resto == 10) return "1";
    return resto == 1 ? "0" : std::to_string(11 - resto);
}

std::string TREVuBancoBic::CalcularDigitoVerificador(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    return DigitoModulo11(
        RestoModulo11(ATitulo.Carteira() + Copy(c.Modalidade, 2, 2) + c.CodigoCedente + ATitulo.NossoNumero(), 2, 7),
        "P");
}

std::string TREVuBancoBic::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) {
    return DescricaoDaOcorrencia(kOcorrenciasBic, TipoOcorrencia);
}

TREVuTipoOcorrencia TREVuBancoBic::CodOcorrenciaToTipo(int CodOcorrencia) {
    return TipoDaOcorrencia(kOcorrenciasBic, CodOcorrencia);
}

std::string TREVuBancoBic::TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) {
    const std::string codigo = CodigoDaOcorrencia(kOcorrenciasBic, TipoOcorrencia);
    return codigo.empty() ? "01" : codigo;
}

std::string TREVuBancoBic::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) {
    return nordeste::TextoMotivo(nordeste::GruposMotivos(), TipoOcorrencia, CodMotivo);
}

std::string TREVuBancoBic::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia,
                                                        const std::string& CodMotivo) {
    const std::string codigo = Trim(CodMotivo);
    if (SoDigitos(codigo)) return CodMotivoRejeicaoToDescricao(TipoOcorrencia, StrToInt(codigo));
    return OutrosMotivos(codigo);
}

TREVuTipoOcorrencia TREVuBancoBic::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    return nordeste::TipoRemessa(CodOcorrencia);
}

std::string TREVuBancoBic::MontarCodigoBarras(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    return MontarCodigoBarrasCampoLivre(
        ATitulo, CampoNumero(OnlyNumber(c.Agencia()), 4, "Agência") + CampoNumero(ATitulo.Carteira(), 2, "Carteira") +
                     ModalidadeChave(c) + CampoNumero(Trim(c.CodigoCedente), 3, "Código do cedente") +
                     ATitulo.NossoNumero() + PadLeft(RightStr(OnlyNumber(c.Conta()), 7), 7, '0') + "0");
}

std::string TREVuBancoBic::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    return ATitulo.Carteira() + "/" + Copy(c.Modalidade, 2, 2) + c.CodigoCedente + ATitulo.NossoNumero() + "-" +
           CalcularDigitoVerificador(ATitulo);
}

void TREVuBancoBic::GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    aRemessa.Add(UpperCase("01REMESSA02" + CampoTexto("COBRANCA", 15) +
                           CampoNumero(Trim(c.CodigoTransmissao), 10, "Código de transmissão") + Brancos(7) +
                           CampoNumero(Trim(c.Modalidade), 3, "Modalidade") + CampoTexto(c.Nome, 30) + "320" +
                           CampoTexto("BICBANCO", 15) + FormatDateTime("ddmmyy", Boleto().Agora()) + "01600" + "BPI" +
                           CampoNumero(IntToStr(NumeroRemessa), 7, "Número da remessa") + Brancos(279) + "000001"));
}

void TREVuBancoBic::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    TREVuTitulo& t = ATitulo;
    const TREVuSacado& s = t.Sacado();

    // The part both records of the title begin with: the beneficiary and the nosso número.
    const std::string tipoCedente = c.TipoInscricao == TREVuPessoa::pFisica    ? "01"
                                    : c.TipoInscricao == TREVuPessoa::pJuridica ? "02"
                                                                                 : Brancos(2);
    const bool semNumero = StrToInt64Def(t.NossoNumero(), 0) == 0;
    const std::string digito = c.ResponEmissao != TREVuResponEmissao::tbCliEmite && semNumero
                                   ? std::string("0")
                                   : CalcularDigitoVerificadorArquivo(t);
    const std::string inicio = tipoCedente + CampoNumero(LetrasEDigitosMaiusculos(c.CNPJCPF()), 15, "CNPJ/CPF do beneficiário") +
                               CampoNumero(Trim(c.CodigoTransmissao), 10, "Código de transmissão") + Brancos(9) +
                               Brancos(25) + "0" + t.NossoNumero() + digito + Brancos(37);

    const std::string movimento = nordeste::CodigoRemessa(t.OcorrenciaOriginal().Tipo);
    std::string instrucoes, diasProtesto = Brancos(2);
    if (campos::DataDefinida(t.DataProtesto()) && t.DataProtesto() > t.Vencimento()) {
        instrucoes = "0700";
        diasProtesto = CampoNumero(std::to_string(campos::DiasEntre(t.Vencimento(), t.DataProtesto())), 2,
                                   "Dias de protesto");
    } else {
        instrucoes = nordeste::Instrucoes(t, movimento);
    }
    const std::string especie = nordeste::CodigoEspecie(t.EspecieDoc);
    const std::string tipoSacado =
        s.Pessoa == TREVuPessoa::pFisica ? "01" : s.Pessoa == TREVuPessoa::pJuridica ? "02" : "99";
    const bool multa = t.PercentualMulta > 0;

    aRemessa.Add(UpperCase(
        "1" + inicio + CodigoCarteira(t) + movimento + CampoTexto(t.SeuNumero, 10) + Data6(t.Vencimento()) +
        CampoValor(t.ValorDocumento(), 13, "Valor do documento") + "320" + "00900" +
        nordeste::CampoTextoLimitado(especie.empty() ? Trim(t.EspecieDoc) : especie, 2, "Espécie do documento") + "N" +
        Data6(t.DataDocumento) + instrucoes +
        CampoValor(Currency::FromDouble(t.ValorMoraJuros, TRoundingMode::HalfEven), 13, "Juros de mora") +
        DataOuZeros(t.DataDesconto, "ddmmyy", EncodeDate(2000, 1, 1)) +
        CampoValor(t.ValorDesconto, 13, "Valor do desconto") + CampoValor(t.ValorIOF, 13, "Valor do IOF") +
        CampoValor(t.ValorAbatimento, 13, "Valor do abatimento") + tipoSacado +
        CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 15, "CNPJ/CPF do pagador") + CampoTexto(s.NomeSacado, 40) +
        CampoTexto(s.Logradouro + s.Numero, 40) + CampoTexto(s.Bairro, 12) + CampoTexto(OnlyNumber(s.CEP), 8) +
        CampoTexto(s.Cidade, 15) + CampoTexto(s.UF, 2) + (multa ? "2" : "3") + Data6(IncDay(t.Vencimento(), 1)) +
        CampoValor(Currency::FromDouble(t.PercentualMulta, TRoundingMode::HalfEven), 13, "Percentual de multa") +
        Brancos(19) + diasProtesto + "9" + CampoNumero(IntToStr(aRemessa.Count() + 1), 6, "Sequência do registro")));

    const std::string avalista = Trim(s.SacadoAvalista.NomeAvalista);
    const std::string digitosAvalista = OnlyNumber(avalista);
    const std::string tipoAvalista = avalista.empty() ? Brancos(2) : digitosAvalista.size() == 14 ? "02" : "01";
    aRemessa.Add(UpperCase("2" + inicio + CampoTexto(s.NomeSacado, 40) + tipoAvalista +
                           CampoNumero(digitosAvalista, 15, "Documento do avalista") + Brancos(40) + Brancos(190) +
                           CampoNumero(IntToStr(aRemessa.Count() + 1), 6, "Sequência do registro")));
}

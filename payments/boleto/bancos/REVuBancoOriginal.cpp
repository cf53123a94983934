// Banco Original: identity, barcode and printed nosso número, the refused entry 23, the CNAB 400
// remittance (detail and informative record) and the CNAB 400 return.

#include "payments/boleto/bancos/REVuBancoOriginal.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

REVU_REGISTRAR_BANCO(TREVuBancoOriginal, cobBancoOriginal);

namespace {

using campos::Brancos;
using campos::Data6;
using campos::DataDefinida;
using campos::LetrasEDigitosMaiusculos;
using campos::TRegistroRetorno;
using campos::Zeros;
using Oc = TREVuTipoOcorrencia;

// The species code, the species compared letter for letter as entered.
std::string EspecieOriginal(const std::string& especie) {
    static const std::pair<const char*, const char*> kEspecies[] = {
        {"DM", "01"}, {"NP", "02"}, {"CH", "03"}, {"LC", "04"}, {"RC", "05"}, {"AP", "08"}, {"DS", "12"},
    };
    for (const auto& [s, codigo] : kEspecies)
        if (especie == s) return codigo;
    return "99";
}

// The protest days: the title's count, else the days from the due date to the protest date.
long long DiasProtesto(const TREVuTitulo& t) {
    if (t.DiasDeProtesto() != 0) return t.DiasDeProtesto();
    return DataDefinida(t.DataProtesto()) ? campos::DiasEntre(t.Vencimento(), t.DataProtesto()) : 0;
}

}  // namespace

TREVuBancoOriginal::TREVuBancoOriginal(TREVuBanco& owner) : TREVuBancoIndustrialBrasil(owner) {
    m_nome = "ORIGINAL";
    m_numero = 212;
    m_digito = 7;
    m_tamanhoMaximoNossoNum = 10;
    m_tamanhoAgencia = 4;
    m_tamanhoConta = 7;
    m_tamanhoCarteira = 3;
}

std::string TREVuBancoOriginal::MontarCodigoBarras(TREVuTitulo& ATitulo) {
    if (StrToInt64Def(Trim(ATitulo.NossoNumero()), 0) == 0)
        throw Exception("Banco " + m_nome + ":: Nosso Número não Informado");
    const TREVuCedente& c = Cedente();
    return MontarCodigoBarrasCampoLivre(
        ATitulo, c.Agencia() + ATitulo.Carteira() + c.Operacao + ATitulo.NossoNumero() + CalcularDigitoVerificador(ATitulo));
}

std::string TREVuBancoOriginal::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    return c.Agencia() + c.AgenciaDigito + "/" + ATitulo.Carteira() + "/" +
           PadLeft(ATitulo.NossoNumero(), m_tamanhoMaximoNossoNum, '0') + "-" + CalcularDigitoVerificador(ATitulo);
}

// --- Codes ---------------------------------------------------------------------------------------

std::string TREVuBancoOriginal::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia,
                                                               const std::string& CodMotivo) {
    if (TipoOcorrencia == Oc::toRetornoRegistroRecusado && StrToIntDef(Trim(CodMotivo), 0) == 23)
        return "25 - CNPJ ou CPF do sacado inválido (aceito com restrições)";
    return TREVuBancoIndustrialBrasil::CodMotivoRejeicaoToDescricao(TipoOcorrencia, CodMotivo);
}

// --- CNAB 400 remittance ---------------------------------------------------------------------------

std::string TREVuBancoOriginal::MontarCodigoEmpresa() {
    const TREVuCedente& c = Cedente();
    return "090" + CampoNumero(c.Agencia(), 4, "Agência") + CampoNumero(c.AgenciaDigito, 1, "Dígito da agência") +
           CampoNumero(c.Operacao, 7, "Operação");
}

void TREVuBancoOriginal::GerarRegistroHeader400(int, TStringList& aRemessa) {
    aRemessa.Add(MontarHeader400SemNumero("212", "BANCO ORIGINAL", MontarCodigoEmpresa()));
}

void TREVuBancoOriginal::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    TREVuTitulo& t = ATitulo;
    const TREVuSacado& s = t.Sacado();
    // A fine of no amount is no fine, whatever its kind says.
    const bool multa = t.PercentualMulta > 0;
    const long long dias = DiasProtesto(t);
    const bool bancoEmite = c.ResponEmissao == TREVuResponEmissao::tbBancoEmite ||
                            c.ResponEmissao == TREVuResponEmissao::tbBancoReemite;
    aRemessa.Add(
        "1" + std::string(c.TipoInscricao == TREVuPessoa::pFisica ? "01" : "02") +
        CampoNumero(LetrasEDigitosMaiusculos(c.CNPJCPF()), 14, "CNPJ/CPF do beneficiário") +
        CampoTexto(MontarCodigoEmpresa(), 20) + CampoTexto(t.SeuNumero, 25) +
        CampoNumero(t.NossoNumero(), 10, "Nosso Número") + CalcularDigitoVerificador(t) + Brancos(13) + Brancos(3) +
        (multa ? "2" : "0") + (multa ? CampoDecimal(t.PercentualMulta, 13, "Multa") : Zeros(13)) +
        (multa ? "01" : "00") + Brancos(2) + (bancoEmite ? "1" : "D") + "01" + CampoTexto(t.SeuNumero, 10) +
        Data6(t.Vencimento()) + CampoValor(t.ValorDocumento(), 13, "Valor do documento") + "212" + "0000" + "0" +
        EspecieOriginal(t.EspecieDoc) + (t.Aceite == TREVuAceiteTitulo::atSim ? "A" : "N") + Data6(t.DataDocumento) +
        (dias > 0 ? "00" : "10") + "00" + CampoDecimal(t.ValorMoraJuros, 13, "Juros de mora") + Data6(t.DataDesconto) +
        CampoValor(t.ValorDesconto, 13, "Valor do desconto") + Zeros(13) +
        CampoValor(t.ValorAbatimento, 13, "Valor do abatimento") +
        (s.Pessoa == TREVuPessoa::pFisica ? "01" : "02") +
        CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 14, "CNPJ/CPF do pagador") + CampoTexto(s.NomeSacado, 30) +
        Brancos(10) + CampoTexto(s.Logradouro + " " + s.Numero + " " + s.Complemento, 40) + CampoTexto(s.Bairro, 12) +
        CampoNumero(OnlyNumber(s.CEP), 8, "CEP do pagador") + CampoTexto(s.Cidade, 15) + CampoTexto(s.UF, 2) +
        Brancos(30) + Brancos(10) + CampoNumero(IntToStr(dias > 0 ? dias : 0), 2, "Dias de protesto") + "0" +
        CampoNumero(IntToStr(aRemessa.Count() + 1), 6, "Sequência do registro"));
    GerarRegistroInformativo400(t, aRemessa);
}

void TREVuBancoOriginal::GerarRegistroInformativo400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    const TStringList& informativo = ATitulo.Emissao().Informativo;
    if (Trim(informativo.Text()).empty()) return;
    aRemessa.Add(MontarRegistroMensagem69(informativo, 5, aRemessa.Count() + 1));
}

// --- CNAB 400 return -------------------------------------------------------------------------------

void TREVuBancoOriginal::LerRetorno400(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& cedente = Cedente();
    const TRegistroRetorno header(ARetorno, 0);
    ConferirBancoRetorno(header.Campo(77, 3));
    boleto.DataArquivo = header.Data6(95, "data do arquivo");

    if (ARetorno.Count() > 1) {
        const TRegistroRetorno segunda(ARetorno, 1);
        const TREVuPessoa tipo = campos::NumeroDe(segunda.Campo(2, 2)) == 1 ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;
        const std::string documento = Trim(segunda.Campo(4, 14));
        // The file's beneficiary replaces the configured one only when asked to: a return of
        // another company must not overwrite its document and operation.
        if (boleto.LeCedenteRetorno) {
            AssumirDocumento(cedente, tipo, documento);
            cedente.Nome = Trim(header.Campo(47, 30));
            cedente.Operacao = Trim(segunda.Campo(26, 12));
        } else {
            ValidarDadosRetorno("", "", LetrasEDigitosMaiusculos(documento));
            cedente.TipoInscricao = tipo;
        }
    }

    PercorrerDetalhes400(boleto, ARetorno, [&](const TRegistroRetorno& d, TREVuTitulo& t) {
        t.NumeroDocumento = d.Campo(38, 25);
        t.SetCarteira(d.Campo(83, 3));
        t.SetNossoNumero(d.Campo(63, m_tamanhoMaximoNossoNum));
        LerCaracTituloRetorno400(d, t);
        t.OcorrenciaOriginal().Tipo = CodOcorrenciaToTipo(static_cast<int>(d.Numero(109, 2, "código da ocorrência")));
        t.DataOcorrencia = d.Data6(111, "data da ocorrência");
        t.SeuNumero = d.Campo(117, 10);
        const TDateTime vencimento = d.Data6(147, "vencimento");
        if (DataDefinida(vencimento)) t.SetVencimento(vencimento);
        t.SetValorDocumento(d.Valor(153, 13, "valor do título"));
        switch (campos::NumeroDe(d.Campo(174, 2))) {
        case 1: t.EspecieDoc = "DM"; break;
        case 2: t.EspecieDoc = "NP"; break;
        case 3: t.EspecieDoc = "CH"; break;
        case 4: t.EspecieDoc = "LC"; break;
        case 5: t.EspecieDoc = "RC"; break;
        case 8: t.EspecieDoc = "AS"; break;
        case 12: t.EspecieDoc = "DS"; break;
        case 31: t.EspecieDoc = "CC"; break;
        case 99: t.EspecieDoc = "Outros"; break;
        default: break;
        }
        t.ValorDespesaCobranca = d.Valor(176, 13, "despesas de cobrança");
        t.ValorAbatimento = d.Valor(228, 13, "valor do abatimento");
        t.ValorDesconto = d.Valor(241, 13, "valor do desconto");
        t.ValorRecebido = d.Valor(254, 13, "valor recebido");
        t.ValorMoraJuros = d.Valor(267, 13, "juros de mora").ToDouble();
        const Oc tipo = t.OcorrenciaOriginal().Tipo;
        if (tipo == Oc::toRetornoBaixaRejeitada || tipo == Oc::toRetornoInstrucaoRejeitada ||
            tipo == Oc::toRetornoRegistroRecusado)
            for (int inicio = 378; inicio <= 382; inicio += 2) {
                const std::string codigo = d.Campo(inicio, 2);
                if (Trim(codigo).empty() || codigo == "00") continue;
                t.MotivoRejeicaoComando.Add(codigo);
                t.DescricaoMotivoRejeicaoComando.Add(CodMotivoRejeicaoToDescricao(tipo, codigo));
            }
        const TDateTime credito = d.Data6(386, "data do crédito");
        if (DataDefinida(credito)) t.DataCredito = credito;
    });
}

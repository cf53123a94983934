// Banco Sofisa through Santander: identity, the nosso-número digit, barcode and printed fields, the
// carteira codes, the CNAB 400 remittance and return, and the code tables.

#include "payments/boleto/bancos/REVuBancoSofisaSantander.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

REVU_REGISTRAR_BANCO(TREVuBancoSofisaSantander, cobBancoSofisaSantander);

namespace {

using Oc = TREVuTipoOcorrencia;

std::string CodigoEspecie(const std::string& especie) {
    static const struct {
        const char* especie;
        const char* codigo;
    } kEspecies[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"},
                     {"DS", "06"}, {"LC", "07"}, {"BDP", "08"}, {"BCC", "19"}};
    const std::string chave = Trim(especie);
    for (const auto& e : kEspecies)
        if (chave == e.especie) return e.codigo;
    return especie;
}

}  // namespace

TREVuBancoSofisaSantander::TREVuBancoSofisaSantander(TREVuBanco& owner)
    : TREVuBancoSofisaBase(owner, "Leitura de retorno padrão CNAB 240 não implementada para Sofisa AutBank!") {
    m_digito = 7;
    m_nome = "Banco Sofisa";
    m_numero = 33;
    m_tamanhoMaximoNossoNum = 12;
    m_tamanhoCarteira = 4;
    m_tamanhoConta = 10;
    m_numeroCorrespondente = 637;
}

std::string TREVuBancoSofisaSantander::CalcularDigitoVerificador(TREVuTitulo& ATitulo) {
    return DigitoModulo11(RestoModulo11(CampoNumero(ATitulo.NossoNumero(), 12, "Nosso número"), 2, 9), "0");
}

std::string TREVuBancoSofisaSantander::MontarCodigoBarras(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    return MontarCodigoBarrasCampoLivre(
        ATitulo, "9" + CampoNumero(Trim(c.CodigoCedente), 7, "Código do cedente") +
                     CampoNumero(ATitulo.NossoNumero(), 12, "Nosso número") + CalcularDigitoVerificador(ATitulo) +
                     "0" + CampoNumero(Trim(c.Modalidade), 3, "Modalidade"));
}

std::string TREVuBancoSofisaSantander::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    switch (StrToIntDef(Trim(ATitulo.Carteira()), 0)) {
    case 4: ATitulo.SetCarteira("101"); break;
    case 5: ATitulo.SetCarteira("102"); break;
    case 6: ATitulo.SetCarteira("201"); break;
    default: break;
    }
    return CampoNumero(ATitulo.NossoNumero(), 12, "Nosso número") + " " + CalcularDigitoVerificador(ATitulo);
}

std::string TREVuBancoSofisaSantander::MontarCampoCodigoCedente(TREVuTitulo&) {
    const TREVuCedente& c = Cedente();
    if (c.AgenciaDigito.empty()) return c.CodigoCedente;
    return c.Agencia() + "-" + c.AgenciaDigito + "/" + c.CodigoCedente;
}

std::string TREVuBancoSofisaSantander::CodigoCarteira(const TREVuTitulo& ATitulo) {
    int codigo = StrToIntDef(Trim(ATitulo.Carteira()), 0);
    if (codigo == 101) codigo = 4;
    else if (codigo == 102) codigo = 5;
    else if (codigo == 201) codigo = 6;
    // One position: a carteira of another number would shift the rest of the record.
    return CampoNumero(IntToStr(codigo), 1, "Código da carteira");
}

// --- Codes ---------------------------------------------------------------------------------------

TREVuTipoOcorrencia TREVuBancoSofisaSantander::CodOcorrenciaToTipo(int CodOcorrencia) {
    if (Boleto().LayoutRemessa == TREVuLayoutRemessa::c240)
        throw Exception("Código de ocorrência não implementado para c240!");
    return TipoDaOcorrencia(Ocorrencias(), CodOcorrencia);
}

std::string TREVuBancoSofisaSantander::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) {
    if (Boleto().LayoutRemessa == TREVuLayoutRemessa::c240) throw Exception("c240 não implementado!");
    // An occurrence the bank sends outside its table is described by no text, so that a return
    // holding one can still be shown and exported.
    const std::string descricao = DescricaoDaOcorrencia(Ocorrencias(), TipoOcorrencia);
    const bool verMotivo = TipoOcorrencia == Oc::toRetornoRemessaRejeitada ||
                           TipoOcorrencia == Oc::toRetornoBaixaRejeitada ||
                           TipoOcorrencia == Oc::toRetornoInstrucaoRejeitada;
    return verMotivo ? descricao + " - ver motivo" : descricao;
}

std::string TREVuBancoSofisaSantander::CodMotivoRejeicaoToDescricaoSofisa(TREVuTipoOcorrencia TipoOcorrencia,
                                                                         const std::string& CodMotivo) {
    if (Boleto().LayoutRemessa == TREVuLayoutRemessa::c240) throw Exception("cnab 240 não implementado!");
    return MotivoRejeicao(TipoOcorrencia, CodMotivo, "?? Código de motivo não reconhecido!");
}

// --- CNAB 400 remittance ---------------------------------------------------------------------------

namespace {

// The protest instruction goes in an empty first instruction, unless one holds it already.
bool PoeProtesto(const TREVuTitulo& t, int diasProtesto) {
    return diasProtesto > 0 && Trim(t.Instrucao1).empty() && Trim(t.Instrucao2) != "06";
}

}  // namespace

TREVuBancoSofisaSantander::TCamposBanco TREVuBancoSofisaSantander::CamposBanco(TREVuTitulo& ATitulo) {
    TREVuTitulo& t = ATitulo;
    const TREVuCedente& c = Cedente();
    const int diasProtesto = StrToIntDef(DiasAposVencimento(t, t.DataProtesto(), "Dias de protesto"), 0);
    TCamposBanco banco;
    banco.nossoNumero = campos::Zeros(11) + CampoNumero(RightStr(t.NossoNumero(), 12), 12, "Nosso número") +
                        CalcularDigitoVerificador(t);
    banco.codigoCarteira = CodigoCarteira(t);
    banco.numeroDocumento = campos::LetrasEDigitosMaiusculos(t.NumeroDocumento);
    banco.banco = "033" + (banco.codigoCarteira == "5"
                               ? CampoNumero(OnlyNumber(c.Agencia()) + c.AgenciaDigito, 5, "Agência cobradora")
                               : campos::Zeros(5));
    banco.especie = CodigoEspecie(t.EspecieDoc);
    banco.instrucoes =
        (PoeProtesto(t, diasProtesto) ? std::string("06") : CampoNumero(Trim(t.Instrucao1), 2, "Instrução 1")) + "00";
    banco.dataDesconto = campos::DataOuZeros(t.DataDesconto, "ddmmyy", EncodeDate(2000, 1, 1));
    return banco;
}

void TREVuBancoSofisaSantander::TituloRemetido(TREVuTitulo& ATitulo) {
    const int diasProtesto = StrToIntDef(DiasAposVencimento(ATitulo, ATitulo.DataProtesto(), "Dias de protesto"), 0);
    if (PoeProtesto(ATitulo, diasProtesto)) ATitulo.Instrucao1 = "06";
    ATitulo.Instrucao2 = "00";
}

// --- Return ----------------------------------------------------------------------------------------

void TREVuBancoSofisaSantander::LerRetorno400(TStringList& ARetorno) {
    const int banco = StrToIntDef(Trim(campos::Campo(ARetorno[0], 77, 3)), -1);
    if (banco != m_numero && banco != m_numeroCorrespondente)
        throw Exception(Boleto().NomeArqRetorno + "não é um arquivo de retorno do " + m_nome);
    TLeitura leitura;
    leitura.tamanhoNossoNumero = 11;
    leitura.tamanhoNossoNumeroCorrespondente = 12;
    leitura.motivo = [this](TREVuTipoOcorrencia tipo, const std::string& codigo) {
        return CodMotivoRejeicaoToDescricaoSofisa(tipo, codigo);
    };
    LerRetornoSofisa(ARetorno, leitura);
}

// Banco Sofisa: identity, the nosso-número digit, barcode and printed fields, the carteira codes,
// the CNAB 400 remittance and return, and the code tables.

#include "payments/boleto/bancos/REVuBancoSofisa.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

REVU_REGISTRAR_BANCO(TREVuBancoSofisa, cobBancoSofisa);

namespace {

using Oc = TREVuTipoOcorrencia;

// The species codes of the detail; the return reads them back (EspecieDoCodigo).
const int kCodigosEspecie[] = {1, 2, 3, 4, 5, 8, 12, 31, 99};

std::string CodigoEspecie(const std::string& especie) {
    const std::string chave = Trim(especie);
    for (int codigo : kCodigosEspecie)
        if (chave == TREVuBancoSofisaBase::EspecieDoCodigo(codigo)) return PadLeft(IntToStr(codigo), 2, '0');
    return especie;
}

}  // namespace

TREVuBancoSofisa::TREVuBancoSofisa(TREVuBanco& owner)
    : TREVuBancoSofisaBase(owner, "Leitura de retorno padrão CNAB 240 não implementada para Banco Sofisa SA!") {
    m_digito = 9;
    m_nome = "Banco Sofisa";
    m_numero = 637;
    m_tamanhoMaximoNossoNum = 10;
    m_tamanhoCarteira = 3;
    m_tamanhoConta = 10;
}

std::string TREVuBancoSofisa::CarteiraSofisa(const TREVuTitulo& ATitulo) {
    switch (StrToIntDef(Trim(ATitulo.Carteira()), 0)) {
    case 1: return "121";
    case 4: return "101";
    case 5: return "102";
    case 6: return "201";
    default: return Trim(ATitulo.Carteira());
    }
}

std::string TREVuBancoSofisa::CodigoCarteira(const TREVuTitulo& ATitulo) {
    switch (StrToIntDef(CarteiraSofisa(ATitulo), 0)) {
    case 101: return "4";
    case 102: return "5";
    case 201: return "6";
    default: return "1";
    }
}

std::string TREVuBancoSofisa::CalcularDigitoVerificador(TREVuTitulo& ATitulo) {
    return DigitoModulo10(PadLeft(Cedente().Agencia(), 4, '0') + CarteiraSofisa(ATitulo) + ATitulo.NossoNumero());
}

std::string TREVuBancoSofisa::MontarCodigoBarras(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    return MontarCodigoBarrasCampoLivre(
        ATitulo, CampoNumero(Trim(c.Agencia()), 4, "Agência") + CampoNumero(CarteiraSofisa(ATitulo), 3, "Carteira") +
                     CampoNumero(c.Operacao, 7, "Operação") + CampoNumero(ATitulo.NossoNumero(), 10, "Nosso número") +
                     CalcularDigitoVerificador(ATitulo));
}

std::string TREVuBancoSofisa::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    return CampoNumero(c.Agencia(), 4, "Agência") + CampoNumero(c.AgenciaDigito, 1, "Dígito da agência") + "/" +
           CampoNumero(CarteiraSofisa(ATitulo), 3, "Carteira") + "/" +
           CampoNumero(ATitulo.NossoNumero(), 10, "Nosso número") + "-" + CalcularDigitoVerificador(ATitulo);
}

std::string TREVuBancoSofisa::MontarCampoCodigoCedente(TREVuTitulo&) {
    const TREVuCedente& c = Cedente();
    return c.Agencia() + c.AgenciaDigito + "/" + c.CodigoCedente;
}

std::string TREVuBancoSofisa::MontarCampoCarteira(TREVuTitulo& ATitulo) { return CarteiraSofisa(ATitulo); }

// --- Codes ---------------------------------------------------------------------------------------

TREVuTipoOcorrencia TREVuBancoSofisa::CodOcorrenciaToTipo(int CodOcorrencia) {
    if (Boleto().LayoutRemessa == TREVuLayoutRemessa::c240)
        throw Exception("Código de ocorrência não implementado para c240!");
    if (CodOcorrencia <= 0) return Oc::toTipoOcorrenciaNenhum;
    return TipoDaOcorrencia(Ocorrencias(), CodOcorrencia == 1 ? 2 : CodOcorrencia);
}

std::string TREVuBancoSofisa::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) {
    if (Boleto().LayoutRemessa == TREVuLayoutRemessa::c240) throw Exception("c240 não implementado!");
    // An occurrence the bank sends outside its table is described by no text, so that a return
    // holding one can still be shown and exported.
    return DescricaoDaOcorrencia(Ocorrencias(), TipoOcorrencia);
}

std::string TREVuBancoSofisa::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia,
                                                           const std::string& CodMotivo) {
    if (Boleto().LayoutRemessa != TREVuLayoutRemessa::c400) throw Exception("Cnab 240 não implementado!");
    return MotivoRejeicao(TipoOcorrencia, CodMotivo, "Código de motivo não reconhecido!");
}

// --- CNAB 400 remittance ---------------------------------------------------------------------------

TREVuBancoSofisa::TCamposBanco TREVuBancoSofisa::CamposBanco(TREVuTitulo& ATitulo) {
    TREVuTitulo& t = ATitulo;
    TCamposBanco banco;
    banco.nossoNumero = CampoNumero(RightStr(t.NossoNumero(), 10), 10, "Nosso número") + CalcularDigitoVerificador(t);
    banco.codigoCarteira = CodigoCarteira(t);
    banco.numeroDocumento = t.NumeroDocumento;
    banco.banco = "637" "0000" "0";
    banco.especie = CodigoEspecie(t.EspecieDoc);
    banco.instrucoes = CampoNumero(Trim(t.Instrucao1), 2, "Instrução 1") + CampoNumero(Trim(t.Instrucao2), 2, "Instrução 2");
    banco.dataDesconto = campos::Data6(t.DataDesconto);
    return banco;
}

// --- Return ----------------------------------------------------------------------------------------

int TREVuBancoSofisa::DefinePosicaoNossoNumeroRetorno() { return 63; }

int TREVuBancoSofisa::DefineTamanhoNossoNumeroRetorno() { return Boleto().LerNossoNumeroCompleto ? 11 : 10; }

std::string TREVuBancoSofisa::DefineNossoNumeroRetorno(const std::string& ALinha) {
    return campos::Campo(ALinha, DefinePosicaoNossoNumeroRetorno(), DefineTamanhoNossoNumeroRetorno());
}

void TREVuBancoSofisa::LerRetorno400(TStringList& ARetorno) {
    ConferirBancoRetorno(campos::Campo(ARetorno[0], 77, 3));
    // A nosso número read with its digit is 11 long, for this reading only.
    const TRestaurarIdentidade restaurar(*this);
    TLeitura leitura;
    leitura.tamanhoNossoNumero = DefineTamanhoNossoNumeroRetorno();
    m_tamanhoMaximoNossoNum = leitura.tamanhoNossoNumero;
    leitura.tamanhoNossoNumeroCorrespondente = 13;
    leitura.aparaSeuNumero = true;
    leitura.leNumeroArquivo = true;
    leitura.motivo = [this](TREVuTipoOcorrencia tipo, const std::string& codigo) {
        return CodMotivoRejeicaoToDescricao(tipo, codigo);
    };
    LerRetornoSofisa(ARetorno, leitura);
}

// Banco ABC Brasil's CNAB 400 remittance (detail, guarantor, message and NF-e records) and return.

#include "REVuBancoABCBrasil.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

namespace {

using campos::Brancos;
using campos::Data6;
using campos::DataDefinida;
using campos::LetrasEDigitosMaiusculos;
using campos::TRegistroRetorno;
using campos::Zeros;
using Oc = TREVuTipoOcorrencia;

std::string Movimento(Oc tipo) {
    switch (tipo) {
    case Oc::toRemessaBaixar: return "02";
    case Oc::toRemessaConcederAbatimento: return "04";
    case Oc::toRemessaCancelarAbatimento: return "05";
    case Oc::toRemessaAlterarVencimento: return "06";
    case Oc::toRemessaProtestar: return "09";
    case Oc::toRemessaNaoProtestar: return "10";
    case Oc::toRemessaSustarProtesto: return "18";
    case Oc::toRemessaAlterarValorTitulo: return "47";
    default: return "01";
    }
}

// The species code, compared letter for letter; another species is written in the field's two
// positions.
std::string Especie(const std::string& especie) {
    static const char* const kEspecies[][2] = {{"DM", "01"}, {"NP", "02"}, {"CHQ", "03"}, {"LC", "04"}, {"RC", "05"},
                                               {"AS", "08"}, {"DS", "12"}, {"CC", "31"}, {"OUT", "99"}};
    for (const auto& e : kEspecies)
        if (especie == e[0]) return e[1];
    return CampoTexto(especie, 2);
}

// The species a return reads back from its code; null for a code without one.
const char* EspecieRetorno(int64_t codigo) {
    switch (codigo) {
    case 1: return "DM";
    case 2: return "NP";
    case 3: return "CH";
    case 4: return "LC";
    case 5: return "RC";
    case 8: return "AS";
    case 12: return "DS";
    case 31: return "CC";
    case 99: return "OUT";
    default: return nullptr;
    }
}

// The days to protest: DiasDeProtesto, or the days from the due date to DataProtesto.
long long DiasProtesto(const TREVuTitulo& t) {
    if (t.DiasDeProtesto() > 0) return t.DiasDeProtesto();
    if (!DataDefinida(t.DataProtesto())) return 0;
    return std::max(0LL, campos::DiasEntre(t.Vencimento(), t.DataProtesto()));
}

// The fine of positions 91-103: a fixed amount in cents, or the percentage with four decimals.
std::string Multa(const TREVuTitulo& t) {
    if (t.PercentualMulta <= 0) return Zeros(13);
    if (t.MultaValorFixo) return CampoDecimal(t.PercentualMulta, 13, "Multa");
    return CampoDecimal(t.PercentualMulta * 100, 13, "Multa");
}

// A name right-aligned in `largura` positions; a longer one keeps its first characters.
std::string TextoADireita(const std::string& texto, int largura) {
    return PadLeft(Copy(TextoRemessa(texto), 1, largura), largura, ' ');
}

}  // namespace

void TREVuBancoABCBrasil::GerarRegistroHeader400(int, TStringList& aRemessa) {
    aRemessa.Add(MontarHeader400SemNumero(CampoNumero(IntToStr(m_numero), 3, "Número do banco"), m_nome,
                                          Cedente().CodigoTransmissao));
}

void TREVuBancoABCBrasil::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    TREVuTitulo& t = ATitulo;
    const TREVuSacado& s = t.Sacado();
    const TREVuSacadoAvalista& a = s.SacadoAvalista;
    const bool avalista = !a.CNPJCPF.empty();
    const std::string inscricao = avalista ? (a.Pessoa == TREVuPessoa::pFisica ? "03" : "04")
                                           : (c.TipoInscricao == TREVuPessoa::pFisica ? "01" : "02");
    const std::string documento = LetrasEDigitosMaiusculos(avalista ? a.CNPJCPF : c.CNPJCPF());
    const std::string multa = Multa(t);
    const std::string codigoMulta = t.MultaValorFixo ? "1" : t.PercentualMulta > 0 ? "2" : "0";
    const int carteira = StrToIntDef(Trim(t.Carteira()), 0);
    const std::string codigoCarteira = carteira == 4 || carteira == 110 ? "4" : carteira == 6 || carteira == 121 ? "6" : "0";
    const long long dias = DiasProtesto(t);

    aRemessa.Add(
        "1" + inscricao + CampoNumero(documento, 14, "CNPJ/CPF do beneficiário") + CampoTexto(c.CodigoTransmissao, 20) +
        CampoTexto(t.SeuNumero, 25) + CampoNumero(t.NossoNumero(), 10, "Nosso Número") +
        CalcularDigitoVerificador(t) + Brancos(16) + codigoMulta + multa +
        (multa == Zeros(13) ? "00" : "01") + Brancos(2) + codigoCarteira + Movimento(t.OcorrenciaOriginal().Tipo) +
        CampoTexto(t.NumeroDocumento, 10) + Data6(t.Vencimento()) +
        CampoValor(t.ValorDocumento(), 13, "Valor do documento") + CampoNumero(IntToStr(m_numero), 3, "Número do banco") +
        "0000" + "0" + Especie(t.EspecieDoc) + (t.Aceite == TREVuAceiteTitulo::atSim ? "A" : "N") +
        Data6(t.DataDocumento) + (dias > 0 ? "00" : "10") + "00" + CampoDecimal(t.ValorMoraJuros, 13, "Juros de mora") +
        Data6(t.DataDesconto) + CampoValor(t.ValorDesconto, 13, "Valor do desconto") +
        CampoValor(t.ValorIOF, 13, "Valor do IOF") + CampoValor(t.ValorAbatimento, 13, "Valor do abatimento") +
        (s.Pessoa == TREVuPessoa::pFisica ? "01" : "02") +
        CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 14, "CNPJ/CPF do pagador") + CampoTexto(s.NomeSacado, 30) +
        Brancos(10) + CampoTexto(s.Logradouro + " " + s.Numero + " " + s.Complemento, 40) + CampoTexto(s.Bairro, 12) +
        CampoNumero(OnlyNumber(s.CEP), 8, "CEP do pagador") + CampoTexto(s.Cidade, 15) + CampoTexto(s.UF, 2) +
        TextoADireita(a.NomeAvalista, 30) + Brancos(10) + CampoNumero(IntToStr(dias), 2, "Dias de protesto") + "0" +
        CampoNumero(IntToStr(aRemessa.Count() + 1), 6, "Sequência do registro"));
    MontarRegistroBeneficiarioFinal400(t, aRemessa);
    MontarRegistroMensagem400(t, aRemessa);
    if (t.ListaDadosNFe().Count() > 0) GerarRegistrosNFe(t, aRemessa);
}

void TREVuBancoABCBrasil::MontarRegistroBeneficiarioFinal400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    const TREVuSacadoAvalista& a = ATitulo.Sacado().SacadoAvalista;
    if (a.CNPJCPF.empty()) return;
    aRemessa.Add(MontarRegistroSacadorAvalista400(a, a.Pessoa == TREVuPessoa::pFisica ? "03" : "04",
                                                  aRemessa.Count() + 1));
}

void TREVuBancoABCBrasil::MontarRegistroMensagem400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    const TREVuListaTextos& fonte = Trim(ATitulo.Informativo.Text()).empty() ? ATitulo.Mensagem : ATitulo.Informativo;
    if (Trim(fonte.Text()).empty()) return;
    std::string registro = "20";
    for (int i = 0; i < 5; ++i) registro += CampoTexto(i < fonte.Count() ? fonte[i] : std::string(), 69);
    aRemessa.Add(registro + Brancos(47) + CampoNumero(IntToStr(aRemessa.Count() + 1), 6, "Sequência do registro"));
}

void TREVuBancoABCBrasil::GerarRegistrosNFe(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    AdicionarRegistrosNFe400(ATitulo, 3, aRemessa);
}

std::vector<std::pair<int, int>> TREVuBancoABCBrasil::CamposCaixaPreservada(const std::string& ARegistro) const {
    return CamposNFe400(ARegistro);
}

// --- CNAB 400 return -------------------------------------------------------------------------------

void TREVuBancoABCBrasil::LerRetorno400(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& cedente = Cedente();
    const TRegistroRetorno header(ARetorno, 0);
    ConferirBancoRetorno(header.Campo(77, 3));
    const TDateTime dataArquivo = header.Data6(95, "data do arquivo");

    // The beneficiary of the file, on its first detail; a file without details names none.
    int primeiro = 1;
    while (primeiro < ARetorno.Count() - 1 && !StartsStr("1", ARetorno[primeiro])) ++primeiro;
    if (primeiro < ARetorno.Count() - 1) {
        const TRegistroRetorno detalhe(ARetorno, primeiro);
        const std::string codigo = detalhe.Campo(18, 20);
        const TREVuPessoa tipo =
            campos::NumeroDe(detalhe.Campo(2, 2)) == 1 ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;
        if (boleto.LeCedenteRetorno) {
            AssumirDocumento(cedente, tipo, Trim(detalhe.Campo(4, 14)));
            cedente.Nome = Trim(header.Campo(47, 30));
            cedente.CodigoCedente = Trim(codigo);
        }
        if (Trim(codigo) != Trim(cedente.CodigoCedente))
            throw Exception("O Código de cedente do arquivo " + codigo + " não é o mesmo do componente " +
                            cedente.CodigoCedente + ".");
        cedente.TipoInscricao = tipo;
    }
    boleto.DataArquivo = dataArquivo;

    boleto.ListadeBoletos().Clear();
    for (int i = 1; i < ARetorno.Count() - 1; ++i) {
        const TRegistroRetorno r(ARetorno, i);
        if (r.Campo(1, 1) != "1") continue;
        TREVuTitulo& t = boleto.CriarTituloNaLista();
        t.SeuNumero = r.Campo(38, 25);
        t.SetNossoNumeroRetorno(r.Campo(63, m_tamanhoMaximoNossoNum));
        t.SetCarteira(r.Campo(83, 3));
        t.NumeroDocumento = r.Campo(117, 10);
        const Oc tipo = CodOcorrenciaToTipo(static_cast<int>(campos::NumeroDe(r.Campo(109, 2))));
        t.OcorrenciaOriginal().Tipo = tipo;
        if (tipo == Oc::toRetornoBaixaRejeitada || tipo == Oc::toRetornoInstrucaoRejeitada ||
            tipo == Oc::toRetornoRegistroRecusado) {
            for (int p = 378; p <= 382; p += 2) {
                const std::string motivo = r.Campo(p, 2);
                if (motivo == "00" || Trim(motivo).empty()) continue;
                t.MotivoRejeicaoComando.Add(motivo);
                t.DescricaoMotivoRejeicaoComando.Add(CodMotivoRejeicaoToDescricao(tipo, motivo));
            }
        }
        t.DataOcorrencia = r.Data6(111, "data da ocorrência");
        if (const char* especie = EspecieRetorno(campos::NumeroDe(r.Campo(174, 2)))) t.EspecieDoc = especie;
        switch (r.Numero(108, 1, "característica do título")) {
        case 1: t.CaracTitulo = TREVuCaracTitulo::tcSimples; break;
        case 2: t.CaracTitulo = TREVuCaracTitulo::tcVinculada; break;
        case 3: t.CaracTitulo = TREVuCaracTitulo::tcCaucionada; break;
        case 4: t.CaracTitulo = TREVuCaracTitulo::tcDescontada; break;
        default: break;
        }
        const TDateTime vencimento = r.Data6(147, "vencimento");
        if (DataDefinida(vencimento)) t.SetVencimento(vencimento);
        t.SetValorDocumento(r.Valor(153, 13, "valor do título"));
        t.ValorDespesaCobranca = r.Valor(176, 13, "tarifa");
        t.ValorIOF = r.Valor(215, 13, "valor do IOF");
        t.ValorAbatimento = r.Valor(228, 13, "valor do abatimento");
        t.ValorDesconto = r.Valor(241, 13, "valor do desconto");
        t.ValorRecebido = r.Valor(254, 13, "valor recebido");
        t.ValorMoraJuros = r.Valor(267, 13, "juros de mora").ToDouble();
        const TDateTime credito = r.Data6(386, "data do crédito");
        if (DataDefinida(credito)) t.DataCredito = credito;
    }
}

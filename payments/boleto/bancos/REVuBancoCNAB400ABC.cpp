// The CNAB 400 detail and return Banco ABC Brasil and Banco Industrial do Brasil share.

#include "payments/boleto/bancos/REVuBancoCNAB400ABC.h"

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

// The species code, compared letter for letter; another species is written in the field's two
// positions.
std::string EspecieCNAB400ABC(const std::string& especie) {
    static const char* const kEspecies[][2] = {{"DM", "01"}, {"NP", "02"}, {"CHQ", "03"}, {"LC", "04"}, {"RC", "05"},
                                               {"AS", "08"}, {"DS", "12"}, {"CC", "31"}, {"OUT", "99"}};
    for (const auto& e : kEspecies)
        if (especie == e[0]) return e[1];
    return CampoTexto(especie, 2);
}

// The species a return reads back from its code; empty for a code without one.
std::string EspecieRetorno(int64_t codigo) {
    static const struct {
        int codigo;
        const char* especie;
    } kEspecies[] = {{1, "DM"}, {2, "NP"}, {3, "CH"}, {4, "LC"}, {5, "RC"}, {8, "AS"}, {12, "DS"}, {31, "CC"}, {99, "OUT"}};
    for (const auto& e : kEspecies)
        if (codigo == e.codigo) return e.especie;
    return {};
}

// The days to protest: DiasDeProtesto, or the days from the due date to DataProtesto.
long long DiasProtesto(const TREVuTitulo& t) {
    if (t.DiasDeProtesto() > 0) return t.DiasDeProtesto();
    if (!DataDefinida(t.DataProtesto())) return 0;
    return std::max(0LL, campos::DiasEntre(t.Vencimento(), t.DataProtesto()));
}

}  // namespace

std::string MontarDetalheABC400(TREVuBancoClass& layout, TREVuTitulo& ATitulo, const std::string& codigoEmpresa,
                                const std::string& movimento, int sequencia) {
    const TREVuCedente& c = layout.REVuBanco().REVuBoleto().Cedente();
    TREVuTitulo& t = ATitulo;
    const TREVuSacado& s = t.Sacado();
    const TREVuSacadoAvalista& a = s.SacadoAvalista;
    const bool avalista = !a.CNPJCPF.empty();
    const std::string inscricao = avalista ? (a.Pessoa == TREVuPessoa::pFisica ? "03" : "04")
                                           : (c.TipoInscricao == TREVuPessoa::pFisica ? "01" : "02");
    // A fixed fine is an amount, a percentage is sent with four decimals.
    const std::string codigoMulta = t.MultaValorFixo ? "1" : t.PercentualMulta > 0 ? "2" : "0";
    const double multa = codigoMulta == "1" ? t.PercentualMulta : codigoMulta == "2" ? t.PercentualMulta * 100 : 0;
    const std::string campoMulta = CampoDecimal(multa, 13, "Multa");
    const int carteira = StrToIntDef(Trim(t.Carteira()), 0);
    const std::string codigoCarteira = carteira == 4 || carteira == 110 ? "4" : carteira == 6 || carteira == 121 ? "6" : "0";
    const long long dias = DiasProtesto(t);
    const std::string numero = CampoNumero(IntToStr(layout.Numero()), 3, "Número do banco");

    return "1" + inscricao +
           CampoNumero(LetrasEDigitosMaiusculos(avalista ? a.CNPJCPF : c.CNPJCPF()), 14, "CNPJ/CPF do beneficiário") +
           CampoTexto(codigoEmpresa, 20) + CampoTexto(t.SeuNumero, 25) +
           CampoNumero(t.NossoNumero(), 10, "Nosso Número") + layout.CalcularDigitoVerificador(t) + Brancos(16) +
           codigoMulta + campoMulta + (campoMulta != Zeros(13) ? "01" : "00") + Brancos(2) + codigoCarteira + movimento +
           CampoTexto(t.NumeroDocumento, 10) + Data6(t.Vencimento()) +
           CampoValor(t.ValorDocumento(), 13, "Valor do documento") + numero + "0000" + "0" + EspecieCNAB400ABC(t.EspecieDoc) +
           (t.Aceite == TREVuAceiteTitulo::atSim ? "A" : "N") + Data6(t.DataDocumento) + (dias > 0 ? "00" : "10") +
           "00" + CampoDecimal(t.ValorMoraJuros, 13, "Juros de mora") + Data6(t.DataDesconto) +
           CampoValor(t.ValorDesconto, 13, "Valor do desconto") + CampoValor(t.ValorIOF, 13, "Valor do IOF") +
           CampoValor(t.ValorAbatimento, 13, "Valor do abatimento") + (s.Pessoa == TREVuPessoa::pFisica ? "01" : "02") +
           CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 14, "CNPJ/CPF do pagador") + CampoTexto(s.NomeSacado, 30) +
           Brancos(10) + CampoTexto(s.Logradouro + " " + s.Numero + " " + s.Complemento, 40) +
           CampoTexto(s.Bairro, 12) + CampoNumero(OnlyNumber(s.CEP), 8, "CEP do pagador") + CampoTexto(s.Cidade, 15) +
           CampoTexto(s.UF, 2) +
           // The guarantor's name, unlike the others, stands right-aligned.
           PadLeft(TrimRight(CampoTexto(a.NomeAvalista, 30)), 30, ' ') + Brancos(10) +
           CampoNumero(IntToStr(dias), 2, "Dias de protesto") + "0" +
           CampoNumero(IntToStr(sequencia), 6, "Sequência do registro");
}

void LerRetornoABC400(TREVuBancoClass& layout, TStringList& ARetorno) {
    TREVuBoleto& boleto = layout.REVuBanco().REVuBoleto();
    TREVuCedente& cedente = boleto.Cedente();
    const TRegistroRetorno header(ARetorno, 0);
    layout.ConferirBancoRetorno(header.Campo(77, 3));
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
            // The document first: one the beneficiary refuses leaves it untouched.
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

    PercorrerDetalhes400(boleto, ARetorno, [&](const TRegistroRetorno& r, TREVuTitulo& t) {
        t.SeuNumero = r.Campo(38, 25);
        t.SetNossoNumeroRetorno(r.Campo(63, layout.TamanhoMaximoNossoNum()));
        t.SetCarteira(r.Campo(83, 3));
        t.NumeroDocumento = r.Campo(117, 10);
        const Oc tipo = layout.CodOcorrenciaToTipo(static_cast<int>(campos::NumeroDe(r.Campo(109, 2))));
        t.OcorrenciaOriginal().Tipo = tipo;
        if (tipo == Oc::toRetornoBaixaRejeitada || tipo == Oc::toRetornoInstrucaoRejeitada ||
            tipo == Oc::toRetornoRegistroRecusado) {
            for (int p = 378; p <= 382; p += 2) {
                const std::string motivo = Trim(r.Campo(p, 2));
                if (motivo.empty() || motivo == "00") continue;
                t.MotivoRejeicaoComando.Add(motivo);
                t.DescricaoMotivoRejeicaoComando.Add(layout.CodMotivoRejeicaoToDescricao(tipo, motivo));
            }
        }
        t.DataOcorrencia = r.Data6(111, "data da ocorrência");
        // A code without a species leaves none rather than the new title's "DM".
        t.EspecieDoc = EspecieRetorno(campos::NumeroDe(r.Campo(174, 2)));
        LerCaracTituloRetorno400(r, t);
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
    });
}

// Safra's CNAB 400 remittance (header, detail, trailer with the file's count and total) and
// return.

#include "payments/boleto/bancos/REVuBancoSafra.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "platform/rtl/SysUtils.h"

namespace {

using campos::Brancos;
using campos::DataDefinida;
using campos::DataOuZeros;
using campos::LetrasEDigitosMaiusculos;
using campos::TRegistroRetorno;
using T = TREVuTipoOcorrencia;

std::string Instrucao(T tipo) {
    switch (tipo) {
    case T::toRemessaBaixar: return "02";
    case T::toRemessaConcederAbatimento: return "04";
    case T::toRemessaCancelarAbatimento: return "05";
    case T::toRemessaAlterarVencimento: return "06";
    case T::toRemessaAlterarExclusivoCliente: return "07";
    case T::toRemessaAlterarNumeroControle: return "08";
    case T::toRemessaProtestar: return "09";
    case T::toRemessaNaoProtestar: return "10";
    case T::toRemessaNaoCobrarJurosMora: return "11";
    case T::toRemessaCobrarJurosMora: return "16";
    case T::toRemessaAlterarValorTitulo: return "31";
    default: return "01";
    }
}

std::string EspecieSafraCNAB400(const std::string& especie) {
    static const char* const kEspecies[][2] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"DS", "09"}};
    const std::string sigla = Trim(especie);
    for (const auto& e : kEspecies)
        if (sigla == e[0]) return e[1];
    return PadLeft(Copy(TextoRemessa(especie), 1, 2), 2, ' ');
}

std::string TipoDesconto(TREVuTipoDesconto tipo) {
    switch (tipo) {
    case TREVuTipoDesconto::tdValorFixoAteDataInformada: return "1";
    case TREVuTipoDesconto::tdPercentualAteDataInformada: return "2";
    case TREVuTipoDesconto::tdValorAntecipacaoDiaCorrido: return "3";
    case TREVuTipoDesconto::tdPercentualSobreValorNominalDiaCorrido: return "5";
    default: return "0";
    }
}

// An instruction code of two digits, blanks around it ignored.
std::string Instrucao2Digitos(const std::string& instrucao, std::string_view campo) {
    return CampoNumero(Trim(instrucao), 2, campo);
}

}  // namespace

void TREVuBancoSafra::GerarRegistroHeader400(int ANumeroRemessa, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    const std::string linha = "01REMESSA01" + CampoTexto("COBRANCA", 15) +
                              CampoNumero(RightStr(c.Agencia(), 5), 5, "Agência") +
                              CampoNumero(c.Conta(), 8, "Conta") + CampoDigito(c.ContaDigito, "Dígito da conta") +
                              Brancos(6) + CampoTexto(c.Nome, 30) + IntToStr(m_numero) +
                              CampoTexto("BANCO SAFRA", 15) + FormatDateTime("ddmmyy", Boleto().Agora()) +
                              Brancos(291) + CampoNumero(IntToStr(ANumeroRemessa), 3, "Número da remessa") + "000001";
    aRemessa.Add(linha);
    NumeroRemessa = ANumeroRemessa;
    ValorTotalRemessa400 = Currency();
    QuantidadeTitulos400 = 0;
}

void TREVuBancoSafra::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    TREVuTitulo& t = ATitulo;
    const TREVuSacado& s = t.Sacado();
    const std::string instrucao = Instrucao(t.OcorrenciaOriginal().Tipo);
    const int instrucao3 = StrToIntDef(Trim(t.Instrucao3), 0);
    const std::string segunda = instrucao3 >= 1 ? std::string("10") : Instrucao2Digitos(t.Instrucao2, "Instrução 2");
    const bool multa = instrucao == "01" && t.PercentualMulta > 0 &&
                       (Copy(t.Instrucao1, 1, 2) == "16" || Copy(t.Instrucao2, 1, 2) == "16");
    const std::string multaOuAbatimento =
        multa ? DataOuZeros(t.DataMulta, "ddmmyy") + CampoDecimal(t.PercentualMulta, 4, "Multa") + "000"
              : CampoValor(t.ValorAbatimento, 13, "Valor do abatimento");
    const long long diasBaixa = campos::DiasEntre(t.Vencimento(), t.DataBaixa);
    std::string tipoSacado = "03";
    if (s.Pessoa == TREVuPessoa::pFisica) tipoSacado = "01";
    else if (s.Pessoa == TREVuPessoa::pJuridica) tipoSacado = "02";
    const std::string carteira = Trim(TextoRemessa(t.Carteira()));
    if (Length(carteira) > 1) throw EREVuBoleto("Carteira não cabe em 1 posição: \"" + carteira + "\"");

    const std::string linha =
        "1" + std::string(c.TipoInscricao == TREVuPessoa::pFisica ? "01" : "02") +
        CampoNumero(LetrasEDigitosMaiusculos(c.CNPJCPF()), 14, "CNPJ/CPF do beneficiário") +
        CampoNumero(RightStr(c.Agencia(), 5), 5, "Agência") + CampoNumero(c.Conta(), 8, "Conta") +
        CampoDigito(c.ContaDigito, "Dígito da conta") + Brancos(6) + CampoTexto(t.SeuNumero, 25) +
        CampoNumero(RightStr(t.NossoNumero(), 9), 9, "Nosso Número") + Brancos(14) +
        (DataDefinida(t.DataMoraJuros) ? FormatDateTime("ddmmyy", t.DataMoraJuros) : Brancos(6)) + Brancos(10) +
        "0" + "00" + " " + CampoNumero(IntToStr(instrucao3), 2, "Instrução 3") + PadLeft(carteira, 1, ' ') +
        instrucao + CampoTexto(t.NumeroDocumento, 10) + DataOuZeros(t.Vencimento(), "ddmmyy") +
        CampoValor(t.ValorDocumento(), 13, "Valor do documento") + IntToStr(REVuBanco().Numero()) + "00000" +
        EspecieSafraCNAB400(t.EspecieDoc) + (t.Aceite == TREVuAceiteTitulo::atSim ? "A" : "N") +
        DataOuZeros(t.DataDocumento, "ddmmyy") + Instrucao2Digitos(t.Instrucao1, "Instrução 1") + segunda +
        CampoDecimal(t.ValorMoraJuros, 13, "Juros de mora") + DataOuZeros(t.DataDesconto, "ddmmyy") +
        CampoValor(t.ValorDesconto, 13, "Valor do desconto") + CampoValor(t.ValorIOF, 13, "Valor do IOF") +
        multaOuAbatimento + tipoSacado + CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 14, "CNPJ/CPF do pagador") +
        CampoTexto(s.NomeSacado, 40) + CampoTexto(s.Logradouro + " " + s.Numero, 40) + CampoTexto(s.Bairro, 10) +
        Brancos(2) + CampoTexto(OnlyNumber(s.CEP), 8) + CampoTexto(s.Cidade, 15) + CampoTexto(s.UF, 2) +
        CampoTexto(s.SacadoAvalista.NomeAvalista, 30) +
        CampoNumero(IntToStr(diasBaixa > 0 ? diasBaixa : 0), 3, "Dias para baixa") + Brancos(3) +
        TipoDesconto(t.TipoDesconto) + IntToStr(m_numero) +
        CampoNumero(IntToStr(NumeroRemessa), 3, "Número da remessa") +
        CampoNumero(IntToStr(aRemessa.Count() + 1), 6, "Sequência do registro");
    aRemessa.Add(linha);
    ValorTotalRemessa400 += t.ValorDocumento();
    ++QuantidadeTitulos400;
}

std::string TrailerSafra400(int quantidade, Currency total, int numeroRemessa, int sequencia) {
    return "9" + Brancos(367) + CampoNumero(IntToStr(quantidade), 8, "Quantidade de títulos") +
           CampoValor(total, 15, "Valor total dos títulos") + CampoNumero(IntToStr(numeroRemessa), 3, "Número da remessa") +
           CampoNumero(IntToStr(sequencia), 6, "Sequência do registro");
}

void TREVuBancoSafra::GerarRegistroTrailler400(TStringList& aRemessa) {
    aRemessa.Add(TrailerSafra400(QuantidadeTitulos400, ValorTotalRemessa400, NumeroRemessa, aRemessa.Count() + 1));
}

std::vector<std::pair<int, int>> TREVuBancoSafra::CamposCaixaPreservada(const std::string& ARegistro) const {
    if (Length(ARegistro) == 400 && StartsStr("1", ARegistro)) return {{1, 400}};
    return {};
}

void TREVuBancoSafra::LerRetorno400(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& cedente = Cedente();
    if (ARetorno.Count() == 0) throw EREVuBoleto(boleto.NomeArqRetorno + " não tem o registro de cabeçalho");
    const TRegistroRetorno header(ARetorno, 0);
    ConferirBancoRetorno(header.Campo(77, 3));
    const std::string codigoEmpresa = Trim(header.Campo(27, 14));
    const std::string nome = Trim(header.Campo(47, 30));
    const TDateTime dataArquivo = header.Data6(95, "data do arquivo");
    const int numeroArquivo = static_cast<int>(header.Numero(392, 3, "número do arquivo"));
    if (!boleto.LeCedenteRetorno && codigoEmpresa != PadLeft(cedente.CodigoCedente, 14, '0'))
        throw EREVuBoleto("Código da Empresa do arquivo inválido");

    if (ARetorno.Count() > 1) {
        const TRegistroRetorno primeiro(ARetorno, 1);
        const std::string agencia = Trim(primeiro.Campo(18, 5));
        const std::string conta = Trim(primeiro.Campo(23, m_tamanhoConta));
        const bool cpf = campos::NumeroDe(primeiro.Campo(2, 2)) == 1;
        ValidarDadosRetorno(agencia, conta, "", false);
        const TREVuPessoa tipo = cpf ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;
        if (boleto.LeCedenteRetorno) {
            // The document first: one the beneficiary refuses stops the read before anything changed.
            AssumirDocumento(cedente, tipo, primeiro.Campo(4, 14));
            cedente.CodigoCedente = codigoEmpresa;
            cedente.Nome = nome;
            cedente.SetAgencia(agencia);
            cedente.AgenciaDigito = Trim(primeiro.Campo(22, 1));
            cedente.SetConta(conta);
            cedente.ContaDigito = primeiro.Campo(31, 1);
        }
        cedente.TipoInscricao = tipo;
    }
    boleto.DataArquivo = dataArquivo;
    boleto.NumeroArquivo = numeroArquivo;

    PercorrerDetalhes400(boleto, ARetorno, [&](const TRegistroRetorno& r, TREVuTitulo& t) {
        t.SeuNumero = r.Campo(38, 25);
        t.SetCarteira(r.Campo(108, 1));
        t.SetNossoNumeroRetorno(r.Campo(63, 9));
        const int ocorrencia = static_cast<int>(r.Numero(109, 2, "código da ocorrência"));
        t.OcorrenciaOriginal().Tipo = CodOcorrenciaToTipo(ocorrencia);
        const TDateTime data = r.Data6(111, "data da ocorrência");
        if (DataDefinida(data)) t.DataOcorrencia = data;
        if (ocorrencia == 3) {
            const int motivo = static_cast<int>(r.Numero(105, 3, "motivo da rejeição"));
            t.MotivoRejeicaoComando.Add(r.Campo(105, 3));
            t.DescricaoMotivoRejeicaoComando.Add(CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, motivo));
        }
        t.NumeroDocumento = r.Campo(117, 10);
        const TDateTime vencimento = r.Data6(147, "vencimento");
        if (DataDefinida(vencimento)) t.SetVencimento(vencimento);
        t.EspecieDoc = r.Campo(174, 2);
        t.SetValorDocumento(r.Valor(153, 13, "valor do título"));
        t.ValorDespesaCobranca = r.Valor(176, 13, "despesas de cobrança");
        t.ValorOutrasDespesas = r.Valor(189, 13, "outras despesas");
        t.ValorRecebido = LerValoresRetorno400(r, t);
        const TDateTime credito = r.Data6(296, "data do crédito");
        if (DataDefinida(credito)) t.DataCredito = credito;
    });
}

// The base layout's return readers (CNAB 400 and CNAB 240 with segments T and U), their position
// slots and the beneficiary check.

#include "payments/boleto/layouts/REVuBancoClass.h"

#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "platform/rtl/SysUtils.h"

namespace {

using campos::Campo;
using campos::LetrasEDigitosMaiusculos;
using campos::NumeroDe;

using campos::DataDefinida;
using campos::TRegistroRetorno;

bool MotivoZero(const std::string& codigo) { return Trim(codigo).empty() || codigo == "00"; }

// A "dd/mm/yyyy" date that a layout slot took from record `r`; empty for zeros or blanks.
TDateTime DataDoTexto(const TRegistroRetorno& r, const std::string& texto, const char* campo) {
    const std::string digitos = Campo(texto, 1, 2) + Campo(texto, 4, 2) + Campo(texto, 7, 4);
    if (Trim(digitos).empty() || digitos.find_first_not_of('0') == std::string::npos) return TDateTime();
    const TDateTime data = SoDigitos(digitos) ? campos::Data(Campo(texto, 1, 2), Campo(texto, 4, 2), Campo(texto, 7, 4))
                                              : TDateTime();
    if (!DataDefinida(data)) r.Recusar(std::string(campo) + " \"" + campos::Legivel(texto) + "\" não é uma data");
    return data;
}

}  // namespace

// The beneficiary refuses an invalid document, and so does the reading: a file must not leave the
// beneficiary with half of its data.
void AssumirDocumento(TREVuCedente& cedente, TREVuPessoa tipo, const std::string& documento) {
    const TREVuPessoa anterior = cedente.TipoInscricao;
    cedente.TipoInscricao = tipo;
    try {
        cedente.SetCNPJCPF(documento);
    } catch (const EREVuBoleto& e) {
        cedente.TipoInscricao = anterior;
        throw EREVuBoleto("Beneficiário do arquivo de retorno recusado: " + e.Message());
    }
}

// --- Position and field slots ------------------------------------------------------------------

std::string TREVuBancoClass::DefineNossoNumeroRetorno(const std::string& ALinha) {
    const int tamanho = Boleto().LerNossoNumeroCompleto ? m_tamanhoMaximoNossoNum : DefineTamanhoNossoNumeroRetorno();
    return Campo(ALinha, DefinePosicaoNossoNumeroRetorno(), tamanho);
}

int TREVuBancoClass::DefinePosicaoNossoNumeroRetorno() {
    return Boleto().LayoutRemessa == TREVuLayoutRemessa::c240 ? 46 : 71;
}

int TREVuBancoClass::DefinePosicaoCarteiraRetorno() {
    return Boleto().LayoutRemessa == TREVuLayoutRemessa::c240 ? 39 : 22;
}

std::string TREVuBancoClass::DefineDataOcorrencia(const std::string& ALinha) {
    return Campo(ALinha, 138, 2) + "/" + Campo(ALinha, 140, 2) + "/" + Campo(ALinha, 142, 4);
}

std::string TREVuBancoClass::DefineSeuNumeroRetorno(const std::string& ALinha) { return Campo(ALinha, 106, 25); }

std::string TREVuBancoClass::DefinerCnpjCPFRetorno240(const std::string& ALinha) {
    return OnlyNumber(Campo(ALinha, 19, 14));
}

std::string TREVuBancoClass::DefineNumeroDocumentoRetorno(const std::string& ALinha) {
    return Campo(ALinha, 59, m_tamanhoNumeroDocumento);
}

int TREVuBancoClass::DefinePosicaoAgenciaRetorno() {
    return Boleto().LayoutRemessa == TREVuLayoutRemessa::c240 ? 53 : 26;
}

int TREVuBancoClass::DefinePosicaoAgenciaDigitoRetorno() {
    if (Boleto().LayoutRemessa == TREVuLayoutRemessa::c240) return 58;
    throw EREVuBoleto("Método DefinePosicaoAgenciaDigiretorno  não implementado CNAB400!");
}

int TREVuBancoClass::DefinePosicaoContaRetorno() {
    return Boleto().LayoutRemessa == TREVuLayoutRemessa::c240 ? 59 : 30;
}

int TREVuBancoClass::DefinePosicaoContaDigitoRetorno() {
    if (Boleto().LayoutRemessa == TREVuLayoutRemessa::c240) return 71;
    throw EREVuBoleto("Método DefinePosicaoContaDigitoRetorno  não implementado CNAB400!");
}

void TREVuBancoClass::DefineRejeicaoComplementoRetorno(const std::string& ALinha, TREVuTitulo& ATitulo) {
    for (int inicio = 214; inicio <= 222; inicio += 2) {
        const std::string codigo = Campo(ALinha, inicio, 2);
        if (MotivoZero(codigo)) continue;
        ATitulo.MotivoRejeicaoComando.Add(codigo);
        ATitulo.DescricaoMotivoRejeicaoComando.Add(CodMotivoRejeicaoToDescricao(
            ATitulo.OcorrenciaOriginal().Tipo, static_cast<int>(StrToIntDef(Trim(codigo), 0))));
    }
}

// --- Amounts at the common positions ------------------------------------------------------------

void LerValoresSegmentoU(const TRegistroRetorno& u, TREVuTitulo& t, bool pagoEmRecebido) {
    t.ValorMoraJuros = u.Valor(18, 15, "juros de mora").ToDouble();
    t.ValorDesconto = u.Valor(33, 15, "valor do desconto");
    t.ValorAbatimento = u.Valor(48, 15, "valor do abatimento");
    t.ValorIOF = u.Valor(63, 15, "valor do IOF");
    if (pagoEmRecebido) {
        t.ValorRecebido = u.Valor(78, 15, "valor pago");
    } else {
        t.ValorPago = u.Valor(78, 15, "valor pago");
        t.ValorRecebido = u.Valor(93, 15, "valor líquido");
    }
    t.ValorOutrasDespesas = u.Valor(108, 15, "outras despesas");
    t.ValorOutrosCreditos = u.Valor(123, 15, "outros créditos");
}

Currency LerValoresRetorno400(const TRegistroRetorno& d, TREVuTitulo& t) {
    t.ValorIOF = d.Valor(215, 13, "valor do IOF");
    t.ValorAbatimento = d.Valor(228, 13, "valor do abatimento");
    t.ValorDesconto = d.Valor(241, 13, "valor do desconto");
    t.ValorMoraJuros = d.Valor(267, 13, "juros de mora").ToDouble();
    t.ValorOutrosCreditos = d.Valor(280, 13, "outros créditos");
    return d.Valor(254, 13, "valor pago");
}

void LerCaracTituloRetorno400(const TRegistroRetorno& d, TREVuTitulo& t) {
    switch (d.Numero(108, 1, "característica do título")) {
    case 1: t.CaracTitulo = TREVuCaracTitulo::tcSimples; break;
    case 2: t.CaracTitulo = TREVuCaracTitulo::tcVinculada; break;
    case 3: t.CaracTitulo = TREVuCaracTitulo::tcCaucionada; break;
    case 4: t.CaracTitulo = TREVuCaracTitulo::tcDescontada; break;
    default: break;
    }
}

void PercorrerSegmentos240(TREVuBoleto& boleto, TStringList& ARetorno,
                           const std::function<void(const TRegistroRetorno&, TREVuTitulo&)>& lerT,
                           const std::function<void(const TRegistroRetorno&, char, TREVuTitulo&)>& lerOutro,
                           TSegmentoUSemT semT) {
    const TREVuBancoClass& leitor = boleto.Banco().BancoClass();
    boleto.ListadeBoletos().Clear();
    TREVuTitulo* titulo = nullptr;
    for (int i = 1; i < ARetorno.Count() - 1; ++i) {
        const TRegistroRetorno r(ARetorno, i);
        if (r.Campo(8, 1) != "3") continue;
        const std::string segmento = r.Campo(14, 1);
        if (segmento == "T") {
            titulo = &boleto.CriarTituloNaLista();
            lerT(r, *titulo);
        } else if (titulo) {
            lerOutro(r, segmento.empty() ? ' ' : segmento[0], *titulo);
        } else if (segmento == "U" && semT == TSegmentoUSemT::Recusar) {
            r.Recusar("segmento U sem o seu segmento T");
        }
        leitor.LiberarRegistroLido(ARetorno, i);
    }
}

void PercorrerDetalhes400(TREVuBoleto& boleto, TStringList& ARetorno,
                          const std::function<void(const TRegistroRetorno&, TREVuTitulo&)>& ler) {
    const TREVuBancoClass& leitor = boleto.Banco().BancoClass();
    boleto.ListadeBoletos().Clear();
    for (int i = 1; i < ARetorno.Count() - 1; ++i) {
        const TRegistroRetorno d(ARetorno, i);
        if (d.Campo(1, 1) == "1") {
            ler(d, boleto.CriarTituloNaLista());
            leitor.LiberarRegistroLido(ARetorno, i);
        }
    }
}

void TREVuBancoClass::LerRetornoLidoUmaVez(TStringList& ARetorno, TREVuLayoutRemessa layout) {
    struct TLendo {
        bool& lendo;
        explicit TLendo(bool& l) : lendo(l) { lendo = true; }
        ~TLendo() { lendo = false; }
    } lendo(m_lendoUmaVez);
    if (layout == TREVuLayoutRemessa::c240) LerRetorno240(ARetorno);
    else LerRetorno400(ARetorno);
}

void TREVuBancoClass::LiberarRegistroLido(TStringList& ARetorno, int indice) const noexcept {
    if (m_lendoUmaVez) std::string().swap(ARetorno[indice]);
}

// --- Beneficiary check ---------------------------------------------------------------------------

bool TREVuBancoClass::ValidarDadosRetorno(const std::string& AAgencia, const std::string& AContaCedente,
                                          const std::string& ACNPJCPF, bool AValidarCodigoCedente) {
    if (Boleto().LeCedenteRetorno) return true;
    const TREVuCedente& cedente = Cedente();
    if (!ACNPJCPF.empty() && ACNPJCPF != LetrasEDigitosMaiusculos(cedente.CNPJCPF()))
        throw EREVuBoleto("CNPJ\\CPF: " + ACNPJCPF + " do arquivo não corresponde aos dados do Cedente!");
    if (!AContaCedente.empty()) {
        const bool agenciaIgual =
            StrToInt64Def(AAgencia, 0) == StrToInt64Def(OnlyNumber(cedente.Agencia()), 0);
        bool contaIgual;
        if (AValidarCodigoCedente)
            contaIgual = StrToInt64Def(AContaCedente, 0) == StrToInt64Def(OnlyNumber(cedente.CodigoCedente), 0);
        else
            contaIgual = AContaCedente == RightStr(OnlyNumber(cedente.Conta()), Length(AContaCedente));
        if (!agenciaIgual || !contaIgual)
            throw EREVuBoleto("Agencia: " + AAgencia + " \\ Conta: " + AContaCedente +
                              " do arquivo não correspondem aos dados do Cedente!");
    }
    return true;
}

// --- Frame of a return file -----------------------------------------------------------------------

namespace {

// The count field of a trailer, which must equal `esperado`.
void ConferirContagem(const TRegistroRetorno& r, int inicio, int n, const char* campo, int esperado) {
    const int64_t lido = r.Numero(inicio, n, campo);
    if (lido != esperado)
        r.Recusar(std::string(campo) + " (posições " + std::to_string(inicio) + " a " + std::to_string(inicio + n - 1) +
                  ") informa " + std::to_string(lido) + ", o arquivo tem " + std::to_string(esperado));
}

void ConferirLarguras(const TStringList& linhas, int largura) {
    for (int i = 0; i < linhas.Count(); ++i)
        if (Length(linhas[i]) != largura)
            TRegistroRetorno(linhas, i).Recusar("registro com " + std::to_string(Length(linhas[i])) +
                                                " caracteres; o layout CNAB " + std::to_string(largura) + " pede " +
                                                std::to_string(largura) + " (arquivo cortado ou emendado)");
}

void ConferirRetorno400(const TStringList& linhas) {
    ConferirLarguras(linhas, 400);
    const int n = linhas.Count();
    if (n == 1) return;  // the header alone: no movement
    for (int i = 1; i < n; ++i) {
        const TRegistroRetorno r(linhas, i);
        const char tipo = r.Texto()[0];
        if (tipo < '0' || tipo > '9') r.Recusar("tipo de registro \"" + campos::Legivel(r.Campo(1, 1)) + "\" inválido");
        if (tipo == '0') r.Recusar("header (registro 0) fora do início do arquivo");
        if (tipo == '9' && i + 1 < n) r.Recusar("trailer (registro 9) antes do fim do arquivo");
    }
    const TRegistroRetorno trailer(linhas, n - 1);
    if (trailer.Texto()[0] != '9') trailer.Recusar("o arquivo termina sem o trailer (registro 9)");
    ConferirContagem(trailer, 395, 6, "sequência do trailer", n);
}

void ConferirRetorno240(const TStringList& linhas) {
    ConferirLarguras(linhas, 240);
    const int n = linhas.Count();
    if (n == 1) return;  // the file header alone: no movement
    int lotes = 0;
    int inicioLote = -1;      // index of the open batch's header
    int segmentoT = -1;       // index of a segment T still waiting for its U
    for (int i = 1; i < n; ++i) {
        const TRegistroRetorno r(linhas, i);
        const std::string tipo = r.Campo(8, 1);
        if (segmentoT >= 0 && tipo != "3")
            TRegistroRetorno(linhas, segmentoT).Recusar("segmento T sem o seu segmento U");
        if (tipo == "1") {
            if (inicioLote >= 0) r.Recusar("header de lote (registro 1) com o lote anterior aberto");
            inicioLote = i;
            ++lotes;
        } else if (tipo == "3") {
            if (inicioLote < 0) r.Recusar("registro de detalhe (registro 3) fora de um lote");
            const std::string segmento = r.Campo(14, 1);
            if (segmento == "U") {
                if (segmentoT < 0) r.Recusar("segmento U sem o seu segmento T");
                segmentoT = -1;
                continue;
            }
            if (segmentoT >= 0) TRegistroRetorno(linhas, segmentoT).Recusar("segmento T sem o seu segmento U");
            if (segmento == "T") {
                segmentoT = i;
                continue;
            }
            const char s = segmento[0];
            if (s < 'A' || s > 'Z') r.Recusar("segmento \"" + campos::Legivel(segmento) + "\" inválido");
        } else if (tipo == "5") {
            if (inicioLote < 0) r.Recusar("trailer de lote (registro 5) sem o seu header");
            ConferirContagem(r, 18, 6, "quantidade de registros do lote", i - inicioLote + 1);
            inicioLote = -1;
        } else if (tipo == "9") {
            if (i + 1 < n) r.Recusar("trailer de arquivo (registro 9) antes do fim do arquivo");
            if (inicioLote >= 0) r.Recusar("o lote da linha " + std::to_string(inicioLote + 1) + " não tem trailer");
            ConferirContagem(r, 18, 6, "quantidade de lotes do arquivo", lotes);
            ConferirContagem(r, 24, 6, "quantidade de registros do arquivo", n);
        } else {
            r.Recusar("tipo de registro \"" + campos::Legivel(tipo) + "\" inválido");
        }
    }
    const TRegistroRetorno trailer(linhas, n - 1);
    if (trailer.Campo(8, 1) != "9") trailer.Recusar("o arquivo termina sem o trailer de arquivo (registro 9)");
}

}  // namespace

void TREVuBancoClass::ConferirRetorno(const TStringList& ARetorno) {
    if (ARetorno.Count() == 0) return;
    if (Boleto().LayoutRemessa == TREVuLayoutRemessa::c240) ConferirRetorno240(ARetorno);
    else ConferirRetorno400(ARetorno);
}

// --- CNAB 400 ------------------------------------------------------------------------------------

void TREVuBancoClass::LerRetorno400(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& cedente = Cedente();
    const TRegistroRetorno header(ARetorno, 0);
    ConferirBancoRetorno(header.Campo(77, 3));

    boleto.NumeroArquivo = static_cast<int>(header.Numero(109, 5, "número do arquivo"));
    const TDateTime dataArquivo = header.Data6(95, "data do arquivo");
    if (DataDefinida(dataArquivo)) boleto.DataArquivo = dataArquivo;
    const TDateTime dataCredito = header.Data6(380, "data do crédito");
    if (DataDefinida(dataCredito)) boleto.DataCreditoLanc = dataCredito;
    const std::string codigoCedente = Trim(header.Campo(27, 20));
    if (!boleto.LeCedenteRetorno && codigoCedente != PadLeft(cedente.CodigoCedente, 20, '0'))
        throw EREVuBoleto("Código da Empresa do arquivo inválido");
    boleto.ListadeBoletos().Clear();
    // The header alone is a file without movement; the beneficiary's registration comes from the
    // first detail record.
    if (ARetorno.Count() < 2) return;
    const std::string& primeiro = ARetorno[1];

    const std::string nomeCedente = Trim(header.Campo(47, 30));
    const int posicaoConta = DefinePosicaoContaRetorno();
    const int tamanhoConta = DefineTamanhoConta();
    const std::string agencia = Trim(Campo(primeiro, DefinePosicaoAgenciaRetorno(), m_tamanhoAgencia));
    const std::string conta = Trim(Campo(primeiro, posicaoConta, tamanhoConta));
    const std::string contaDigito = Campo(primeiro, posicaoConta + tamanhoConta, 1);

    const bool cpf = NumeroDe(Campo(primeiro, 2, 2)) == 11;
    const std::string documento = cpf ? Campo(primeiro, 7, 11) : Campo(primeiro, 4, 14);

    ValidarDadosRetorno(agencia, conta);

    const TREVuPessoa tipo = cpf ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;
    if (boleto.LeCedenteRetorno) {
        AssumirDocumento(cedente, tipo, documento);
        cedente.CodigoCedente = codigoCedente;
        cedente.Nome = nomeCedente;
        cedente.SetAgencia(agencia);
        cedente.AgenciaDigito = "0";
        cedente.SetConta(conta);
        cedente.ContaDigito = contaDigito;
    } else {
        cedente.TipoInscricao = tipo;
    }

    TREVuTitulo* titulo = nullptr;
    for (int i = 1; i < ARetorno.Count() - 1; ++i) {
        const TRegistroRetorno linha(ARetorno, i);
        if (StartsStr("4", linha.Texto())) {
            if (titulo) LerRetorno400Transacao4(*titulo, linha);
            continue;
        }
        if (!StartsStr("1", linha.Texto())) continue;
        titulo = &boleto.CriarTituloNaLista();
        TREVuTitulo& t = *titulo;

        t.SeuNumero = linha.Campo(38, 25);
        t.NumeroDocumento = linha.Campo(117, 10);
        const int codigoOcorrencia = static_cast<int>(linha.Numero(109, 2, "código de ocorrência"));
        t.OcorrenciaOriginal().Tipo = CodOcorrenciaToTipo(codigoOcorrencia);
        const TDateTime ocorrencia = linha.Data6(111, "data de ocorrência");
        if (DataDefinida(ocorrencia)) t.DataOcorrencia = ocorrencia;
        const TDateTime vencimento = linha.Data6(147, "vencimento");
        if (DataDefinida(vencimento)) t.SetVencimento(vencimento);
        t.SetValorDocumento(linha.Valor(153, 13, "valor do título"));
        t.ValorDespesaCobranca = linha.Valor(176, 13, "despesas de cobrança");
        t.ValorOutrasDespesas = linha.Valor(189, 13, "outras despesas");
        t.ValorRecebido = LerValoresRetorno400(linha, t);
        t.ValorPago = t.ValorRecebido;
        const TDateTime credito = linha.Data6(296, "data do crédito");
        if (DataDefinida(credito)) t.DataCredito = credito;
        t.Liquidacao.Banco = StrToIntDef(linha.Campo(166, 3), -1);
        t.Liquidacao.Agencia = linha.Campo(169, 4);
        t.Liquidacao.Origem.clear();

        const TREVuTipoOcorrencia tipoOcorrencia = t.OcorrenciaOriginal().Tipo;
        auto adicionarMotivo = [&](const std::string& motivo, const std::string& descricao) {
            t.MotivoRejeicaoComando.Add(motivo);
            t.DescricaoMotivoRejeicaoComando.Add(descricao);
        };
        if (codigoOcorrencia == 19) {
            const std::string confirmacao = linha.Campo(295, 1);
            adicionarMotivo(confirmacao, confirmacao == "A" ? "A - Aceito" : "D - Desprezado");
        } else {
            std::string primeiroMotivo = linha.Campo(319, 2);
            if (primeiroMotivo == "  ") primeiroMotivo = "00";
            static const int kSempreComMotivo[] = {2, 6, 9, 10, 12, 13, 14, 15, 17, 33};
            bool sempre = false;
            for (int c : kSempreComMotivo) sempre = sempre || c == codigoOcorrencia;
            if (sempre || !MotivoZero(primeiroMotivo))
                adicionarMotivo(primeiroMotivo, CodMotivoRejeicaoToDescricao(tipoOcorrencia, primeiroMotivo));
            else
                adicionarMotivo("00", "Sem Motivo");
            for (int inicio = 321; inicio <= 327; inicio += 2) {
                const std::string motivo = linha.Campo(inicio, 2);
                if (!MotivoZero(motivo)) adicionarMotivo(motivo, CodMotivoRejeicaoToDescricao(tipoOcorrencia, motivo));
            }
        }
        // The carteira first: the bank's nosso-número length may depend on it.
        t.SetCarteira(linha.Campo(DefinePosicaoCarteiraRetorno(), 3));
        t.SetNossoNumeroRetorno(DefineNossoNumeroRetorno(linha));
        LiberarRegistroLido(ARetorno, i);
    }
}

// --- CNAB 240 ------------------------------------------------------------------------------------

void TREVuBancoClass::LerRetorno240(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& cedente = Cedente();
    const TRegistroRetorno header(ARetorno, 0);
    ConferirBancoRetorno(header.Campo(1, 3));

    boleto.DataArquivo = header.Data8(144, "data de geração do arquivo");
    boleto.NumeroArquivo = static_cast<int>(header.Numero(158, 6, "número do arquivo"));
    const std::string nomeCedente = Trim(header.Campo(73, 30));
    const std::string documento = DefinerCnpjCPFRetorno240(header);
    const std::string convenio = Trim(header.Campo(33, 20));

    ValidarDadosRetorno("", "", documento);
    if (boleto.LeCedenteRetorno) {
        AssumirDocumento(cedente, header.Campo(18, 1) == "1" ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica,
                         documento);
        cedente.Nome = nomeCedente;
        cedente.Convenio = convenio;
        cedente.SetAgencia(Trim(header.Campo(DefinePosicaoAgenciaRetorno(), 5)));
        cedente.AgenciaDigito = Trim(header.Campo(DefinePosicaoAgenciaDigitoRetorno(), 1));
        if (!Trim(DefineCodBeneficiarioHeader()).empty()) {
            cedente.CodigoCedente = Trim(header.Campo(59, 14));
        } else {
            cedente.SetConta(Trim(header.Campo(DefinePosicaoContaRetorno(), 12)));
            cedente.ContaDigito = Trim(header.Campo(DefinePosicaoContaDigitoRetorno(), 1));
        }
    }

    PercorrerSegmentos240(
        boleto, ARetorno,
        [&](const TRegistroRetorno& linha, TREVuTitulo& t) {
            t.SeuNumero = DefineSeuNumeroRetorno(linha);
            t.NumeroDocumento = DefineNumeroDocumentoRetorno(linha);
            t.SetCarteira(linha.Campo(DefinePosicaoCarteiraRetorno(), m_tamanhoCarteira));
            switch (linha.Numero(58, 1, "código da carteira")) {
            case 1: t.CaracTitulo = TREVuCaracTitulo::tcSimples; break;
            case 2: t.CaracTitulo = TREVuCaracTitulo::tcVinculada; break;
            case 3: t.CaracTitulo = TREVuCaracTitulo::tcCaucionada; break;
            case 4: t.CaracTitulo = TREVuCaracTitulo::tcDescontada; break;
            case 5: t.CaracTitulo = TREVuCaracTitulo::tcVendor; break;
            default: break;
            }
            const TDateTime vencimento = linha.Data8(74, "vencimento");
            if (DataDefinida(vencimento)) t.SetVencimento(vencimento);
            t.SetValorDocumento(linha.Valor(82, 15, "valor do título"));
            t.ValorDespesaCobranca = linha.Valor(199, 15, "tarifa");
            t.SetNossoNumeroRetorno(DefineNossoNumeroRetorno(linha));
            t.OcorrenciaOriginal().Tipo =
                CodOcorrenciaToTipo(static_cast<int>(linha.Numero(16, 2, "código de movimento")));
            DefineRejeicaoComplementoRetorno(linha, t);
        },
        [&](const TRegistroRetorno& linha, char segmento, TREVuTitulo& t) {
            // Other segments (Y, W and the like) carry nothing this reader takes.
            if (segmento != 'U') return;
            LerValoresSegmentoU(linha, t, true);
            const TDateTime ocorrencia = DataDoTexto(linha, DefineDataOcorrencia(linha), "data da ocorrência");
            if (DataDefinida(ocorrencia)) t.DataOcorrencia = ocorrencia;
            const TDateTime credito = linha.Data8(146, "data do crédito");
            if (DataDefinida(credito)) t.DataCredito = credito;
            DefineCanalLiquidacaoRetorno240(linha, t);
        },
        TSegmentoUSemT::Recusar);
}

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>ArrivalMark</name>
    <message>
        <source>chegou +%1 min</source>
        <translation>llegó +%1 min</translation>
    </message>
</context>
<context>
    <name>CardKds</name>
    <message>
        <source>Finalizar</source>
        <translation>Finalizar</translation>
    </message>
    <message>
        <source>Mesa</source>
        <translation>Mesa</translation>
    </message>
    <message>
        <source>At.Id</source>
        <translation>At.Id</translation>
    </message>
    <message>
        <source>Entrega</source>
        <translation>Entrega</translation>
    </message>
    <message>
        <source>Check-out</source>
        <translation>Check-out</translation>
    </message>
    <message>
        <source>Outro</source>
        <translation>Otro</translation>
    </message>
    <message>
        <source>Painel:</source>
        <translation>Panel:</translation>
    </message>
    <message>
        <source>%1/%2 prontos</source>
        <translation>%1/%2 listos</translation>
    </message>
</context>
<context>
    <name>ConfiguracoesPage</name>
    <message>
        <source>Ip do servidor</source>
        <translation>IP del servidor</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>Descrição da Configuração</source>
        <translation>Descripción de la configuración</translation>
    </message>
    <message>
        <source>Local de Impressão Id</source>
        <translation>Id del lugar de impresión</translation>
    </message>
    <message>
        <source>Tempo para Atenção (minutos)</source>
        <translation>Tiempo para atención (minutos)</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Salvar</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Painel de senhas</source>
        <translation>Panel de turnos</translation>
    </message>
    <message>
        <source>Tempo em &quot;Pronto&quot; (minutos)</source>
        <translation>Tiempo en &quot;Listo&quot; (minutos)</translation>
    </message>
    <message>
        <source>Som de chamada</source>
        <translation>Sonido de llamada</translation>
    </message>
    <message>
        <source>Porta da página web (vazia: desligada)</source>
        <translation>Puerto de la página web (vacío: apagada)</translation>
    </message>
    <message>
        <source>Endereço da página web</source>
        <translation>Dirección de la página web</translation>
    </message>
    <message>
        <source>Marcas de aviso: alergias e pedidos &quot;sem&quot;</source>
        <translation>Marcas de aviso: alergias y pedidos &quot;sin&quot;</translation>
    </message>
    <message>
        <source>Definido pela variável KDS_WARNING_MARKS</source>
        <translation>Definido por la variable KDS_WARNING_MARKS</translation>
    </message>
    <message>
        <source>Disparar pelo tempo de preparo</source>
        <translation>Marchar por tiempo de preparación</translation>
    </message>
    <message>
        <source>Estações irmãs (só leitura), ex.: 2,5</source>
        <translation>Estaciones hermanas (solo lectura), ej.: 2,5</translation>
    </message>
    <message>
        <source>Segundos para desfazer um pedido finalizado (0: sem desfazer)</source>
        <translation>Segundos para deshacer un pedido finalizado (0: sin deshacer)</translation>
    </message>
</context>
<context>
    <name>ConfiguracoesPageState</name>
    <message>
        <source>Erro interno</source>
        <translation>Error interno</translation>
    </message>
</context>
<context>
    <name>Failure</name>
    <message>
        <source>Problema de conexão, verifique sua conexão de internet ou se o servidor está ligado corretamente.</source>
        <translation>Problema de conexión: verifique su conexión a internet y si el servidor está encendido correctamente.</translation>
    </message>
    <message>
        <source>Não foi possível gravar as configurações: %1</source>
        <translation>No se pudo guardar la configuración: %1</translation>
    </message>
</context>
<context>
    <name>HomeBloc</name>
    <message>
        <source>Pedido %1</source>
        <translation>Pedido %1</translation>
    </message>
    <message>
        <source>já finalizado em outra tela; o toque daqui não foi enviado</source>
        <translation>ya finalizado en otra pantalla; el toque hecho aquí no se envió</translation>
    </message>
    <message>
        <source>item já alterado em outra tela; o toque daqui não foi enviado</source>
        <translation>ítem ya cambiado en otra pantalla; el toque hecho aquí no se envió</translation>
    </message>
</context>
<context>
    <name>HomePage</name>
    <message>
        <source>Bem-vindo ao Korvel KDS, para começar a usar configure o sistema clicando no canto inferior direito!</source>
        <translation>¡Bienvenido a Korvel KDS! Para empezar, configure el sistema con el botón de la esquina inferior derecha.</translation>
    </message>
    <message>
        <source>Erro de comunicação</source>
        <translation>Error de comunicación</translation>
    </message>
    <message>
        <source>Configurações</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Pedidos finalizados</source>
        <translation>Pedidos finalizados</translation>
    </message>
    <message>
        <source>Velocidade de atendimento</source>
        <translation>Velocidad de servicio</translation>
    </message>
    <message>
        <source>A tela parou de responder e reiniciou sozinha; pedidos e toques guardados foram mantidos</source>
        <translation>La pantalla dejó de responder y se reinició sola; se conservaron los pedidos y los toques guardados</translation>
    </message>
    <message>
        <source>mais %1 aguardando</source>
        <translation>%1 más en espera</translation>
    </message>
    <message>
        <source>Desfazer</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
</context>
<context>
    <name>HomePageState</name>
    <message>
        <source>Atenção: %1 pedidos podem ter se perdido nos últimos 30 min; confira com o caixa</source>
        <translation>Atención: %1 pedidos pueden haberse perdido en los últimos 30 min; verifique con la caja</translation>
    </message>
</context>
<context>
    <name>KeyAction</name>
    <message>
        <source>selecionar o 1º cartão da tela</source>
        <translation>seleccionar la 1.ª tarjeta de la pantalla</translation>
    </message>
    <message>
        <source>selecionar o 2º cartão da tela</source>
        <translation>seleccionar la 2.ª tarjeta de la pantalla</translation>
    </message>
    <message>
        <source>selecionar o 3º cartão da tela</source>
        <translation>seleccionar la 3.ª tarjeta de la pantalla</translation>
    </message>
    <message>
        <source>selecionar o 4º cartão da tela</source>
        <translation>seleccionar la 4.ª tarjeta de la pantalla</translation>
    </message>
    <message>
        <source>selecionar o 5º cartão da tela</source>
        <translation>seleccionar la 5.ª tarjeta de la pantalla</translation>
    </message>
    <message>
        <source>selecionar o 6º cartão da tela</source>
        <translation>seleccionar la 6.ª tarjeta de la pantalla</translation>
    </message>
    <message>
        <source>selecionar o 7º cartão da tela</source>
        <translation>seleccionar la 7.ª tarjeta de la pantalla</translation>
    </message>
    <message>
        <source>selecionar o 8º cartão da tela</source>
        <translation>seleccionar la 8.ª tarjeta de la pantalla</translation>
    </message>
    <message>
        <source>selecionar o 9º cartão da tela</source>
        <translation>seleccionar la 9.ª tarjeta de la pantalla</translation>
    </message>
    <message>
        <source>mover a seleção para a esquerda</source>
        <translation>mover la selección a la izquierda</translation>
    </message>
    <message>
        <source>mover a seleção para a direita</source>
        <translation>mover la selección a la derecha</translation>
    </message>
    <message>
        <source>mover a seleção para cima</source>
        <translation>mover la selección hacia arriba</translation>
    </message>
    <message>
        <source>mover a seleção para baixo</source>
        <translation>mover la selección hacia abajo</translation>
    </message>
    <message>
        <source>rolar a grade uma tela para cima</source>
        <translation>desplazar la cuadrícula una pantalla hacia arriba</translation>
    </message>
    <message>
        <source>rolar a grade uma tela para baixo</source>
        <translation>desplazar la cuadrícula una pantalla hacia abajo</translation>
    </message>
    <message>
        <source>ir para o primeiro pedido</source>
        <translation>ir al primer pedido</translation>
    </message>
    <message>
        <source>ir para o último pedido</source>
        <translation>ir al último pedido</translation>
    </message>
    <message>
        <source>finalizar o pedido selecionado</source>
        <translation>finalizar el pedido seleccionado</translation>
    </message>
    <message>
        <source>ir para a linha seguinte do cartão</source>
        <translation>ir a la línea siguiente de la tarjeta</translation>
    </message>
    <message>
        <source>voltar para a linha anterior do cartão</source>
        <translation>volver a la línea anterior de la tarjeta</translation>
    </message>
    <message>
        <source>avançar o status da linha</source>
        <translation>avanzar el estado de la línea</translation>
    </message>
    <message>
        <source>rolar as linhas do cartão para cima</source>
        <translation>desplazar las líneas de la tarjeta hacia arriba</translation>
    </message>
    <message>
        <source>rolar as linhas do cartão para baixo</source>
        <translation>desplazar las líneas de la tarjeta hacia abajo</translation>
    </message>
    <message>
        <source>abrir e fechar os últimos pedidos finalizados</source>
        <translation>abrir y cerrar los últimos pedidos finalizados</translation>
    </message>
    <message>
        <source>abrir e fechar a velocidade de atendimento</source>
        <translation>abrir y cerrar la velocidad de servicio</translation>
    </message>
    <message>
        <source>desfazer o último pedido finalizado</source>
        <translation>deshacer el último pedido finalizado</translation>
    </message>
</context>
<context>
    <name>KeyLearner</name>
    <message>
        <source>Pressione a tecla para: %1</source>
        <translation>Pulse la tecla para: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ficou como estava.</source>
        <translation>&quot;%1&quot; quedó como estaba.</translation>
    </message>
    <message>
        <source>Esta tecla não pode ser usada; pressione outra.</source>
        <translation>Esta tecla no se puede usar; pulse otra.</translation>
    </message>
    <message>
        <source>A tecla %1 já é de &quot;%2&quot;; pressione outra.</source>
        <translation>La tecla %1 ya es de &quot;%2&quot;; pulse otra.</translation>
    </message>
    <message>
        <source>Teclas gravadas em %1</source>
        <translation>Teclas guardadas en %1</translation>
    </message>
    <message>
        <source>Não foi possível gravar %1: %2</source>
        <translation>No se pudo guardar %1: %2</translation>
    </message>
</context>
<context>
    <name>KorvelTextField</name>
    <message>
        <source>Copiar</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Recortar</source>
        <translation>Cortar</translation>
    </message>
    <message>
        <source>Colar</source>
        <translation>Pegar</translation>
    </message>
    <message>
        <source>Selecionar tudo</source>
        <translation>Seleccionar todo</translation>
    </message>
</context>
<context>
    <name>LearnKeysWindow</name>
    <message>
        <source>Korvel KDS - teclas</source>
        <translation>Korvel KDS - teclas</translation>
    </message>
    <message>
        <source>Pronto</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>%1 de %2</source>
        <translation>%1 de %2</translation>
    </message>
    <message>
        <source>Esc mantém as teclas que a ação já tem. Ctrl, Shift e Alt sozinhos respondem ao soltar.</source>
        <translation>Esc mantiene las teclas que la acción ya tiene. Ctrl, Shift y Alt solos responden al soltarlos.</translation>
    </message>
</context>
<context>
    <name>LocalStorage</name>
    <message>
        <source>não há pasta de documentos</source>
        <translation>no hay carpeta de documentos</translation>
    </message>
    <message>
        <source>não foi possível criar a pasta %1</source>
        <translation>no se pudo crear la carpeta %1</translation>
    </message>
    <message>
        <source>o armazenamento local não está aberto</source>
        <translation>el almacenamiento local no está abierto</translation>
    </message>
    <message>
        <source>o armazenamento local foi fechado</source>
        <translation>el almacenamiento local se cerró</translation>
    </message>
    <message>
        <source>o armazenamento local não abriu: %1</source>
        <translation>el almacenamiento local no se abrió: %1</translation>
    </message>
</context>
<context>
    <name>NoticeHost</name>
    <message>
        <source>Sucesso ao salvar!</source>
        <translation>¡Guardado con éxito!</translation>
    </message>
</context>
<context>
    <name>OutageBanner</name>
    <message>
        <source>Sem conexão com o servidor desde %1 (há %2)</source>
        <translation>Sin conexión con el servidor desde %1 (hace %2)</translation>
    </message>
    <message>
        <source>%1 — desde %2 (há %3)</source>
        <translation>%1 — desde %2 (hace %3)</translation>
    </message>
    <message>
        <source> — pedidos de %1</source>
        <translation> — pedidos de %1</translation>
    </message>
    <message>
        <source> — 1 ação na fila</source>
        <translation> — 1 acción en cola</translation>
    </message>
    <message>
        <source> — %1 ações na fila</source>
        <translation> — %1 acciones en cola</translation>
    </message>
    <message>
        <source> — a fila não pôde ser gravada: toques podem se perder</source>
        <translation> — la cola no se pudo guardar: se pueden perder toques</translation>
    </message>
    <message>
        <source>A fila de ações não pôde ser gravada (disco cheio?): toques podem se perder; tentando de novo</source>
        <translation>La cola de acciones no se pudo guardar (¿disco lleno?): se pueden perder toques; intentando de nuevo</translation>
    </message>
</context>
<context>
    <name>OverflowMarker</name>
    <message>
        <source>+1 item</source>
        <translation>+1 artículo</translation>
    </message>
    <message>
        <source>+%1 itens</source>
        <translation>+%1 artículos</translation>
    </message>
</context>
<context>
    <name>PainelPage</name>
    <message>
        <source>Preparando</source>
        <translation>Preparando</translation>
    </message>
    <message>
        <source>Pronto</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>Sem conexão com o servidor: os números podem não estar atualizados</source>
        <translation>Sin conexión con el servidor: los números pueden no estar actualizados</translation>
    </message>
    <message>
        <source>Configurações</source>
        <translation>Configuración</translation>
    </message>
</context>
<context>
    <name>PainelSettings</name>
    <message>
        <source>O tempo em &quot;Pronto&quot; precisa ser de 1 a 120 minutos</source>
        <translation>El tiempo en &quot;Listo&quot; debe ser de 1 a 120 minutos</translation>
    </message>
    <message>
        <source>A porta da página do painel precisa ser um número de 1 a 65535, ou vazia</source>
        <translation>El puerto de la página del panel debe ser un número de 1 a 65535, o vacío</translation>
    </message>
    <message>
        <source>O endereço da página do painel precisa ser um IP, como 127.0.0.1</source>
        <translation>La dirección de la página del panel debe ser una IP, como 127.0.0.1</translation>
    </message>
</context>
<context>
    <name>PainelWeb</name>
    <message>
        <source>pt-BR</source>
        <comment>the page&apos;s language tag</comment>
        <translation>es</translation>
    </message>
</context>
<context>
    <name>PlacarColumn</name>
    <message>
        <source>DESCRIÇÃO</source>
        <translation>DESCRIPCIÓN</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Cant.</translation>
    </message>
</context>
<context>
    <name>PrepTimesList</name>
    <message>
        <source>Tempo de preparo aprendido (14 dias)</source>
        <translation>Tiempo de preparación aprendido (14 días)</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Aprendido</source>
        <translation>Aprendido</translation>
    </message>
    <message>
        <source>Linhas</source>
        <translation>Líneas</translation>
    </message>
    <message>
        <source>Digitado</source>
        <translation>Escrito</translation>
    </message>
    <message>
        <source>Nenhuma linha feita nos últimos 14 dias</source>
        <translation>Ninguna línea hecha en los últimos 14 días</translation>
    </message>
</context>
<context>
    <name>ProdutoTile</name>
    <message>
        <source>Cancelado: </source>
        <translation>Cancelado: </translation>
    </message>
    <message>
        <source>Alterado: </source>
        <translation>Modificado: </translation>
    </message>
</context>
<context>
    <name>RecallView</name>
    <message>
        <source>Últimos pedidos finalizados</source>
        <translation>Últimos pedidos finalizados</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Nenhum pedido finalizado ainda</source>
        <translation>Ningún pedido finalizado todavía</translation>
    </message>
    <message>
        <source>Finalizado às %1 — na fila</source>
        <translation>Finalizado a las %1 — en cola</translation>
    </message>
    <message>
        <source>Finalizado às %1</source>
        <translation>Finalizado a las %1</translation>
    </message>
    <message>
        <source>Finalizado às %1 — toque</source>
        <translation>Finalizado a las %1 — toque</translation>
    </message>
    <message>
        <source>Finalizado às %1 — tecla</source>
        <translation>Finalizado a las %1 — tecla</translation>
    </message>
    <message>
        <source>Pronto às %1 — última linha</source>
        <translation>Listo a las %1 — última línea</translation>
    </message>
    <message>
        <source>Saiu da lista às %1</source>
        <translation>Salió de la lista a las %1</translation>
    </message>
    <message>
        <source>Finalizado às %1 — aguardando envio</source>
        <translation>Finalizado a las %1 — esperando envío</translation>
    </message>
</context>
<context>
    <name>ServiceSpeedStrip</name>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>Saíram hoje: %1</source>
        <translation>Salieron hoy: %1</translation>
    </message>
    <message>
        <source>Mediana: %1</source>
        <translation>Mediana: %1</translation>
    </message>
    <message>
        <source>90%: %1</source>
        <translation>90%: %1</translation>
    </message>
    <message>
        <source>Atrasados (mais de %1 min): %2</source>
        <translation>Atrasados (más de %1 min): %2</translation>
    </message>
</context>
<context>
    <name>SpeedPageState</name>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>%1 pedidos, mediana %2   ·   %3: %4 pedidos, mediana %5</source>
        <translation>%1 pedidos, mediana %2   ·   %3: %4 pedidos, mediana %5</translation>
    </message>
    <message>
        <source>poucas linhas</source>
        <translation>pocas líneas</translation>
    </message>
    <message>
        <source>0 (atraso da configuração)</source>
        <translation>0 (retraso de la configuración)</translation>
    </message>
    <message>
        <source>Nenhum pedido chegou atrasado</source>
        <translation>Ningún pedido llegó con retraso</translation>
    </message>
    <message>
        <source>Pedidos que chegaram atrasados: %1 (o pior, +%2 min)</source>
        <translation>Pedidos que llegaron con retraso: %1 (el peor, +%2 min)</translation>
    </message>
    <message>
        <source>Pedidos possivelmente perdidos: %1</source>
        <translation>Pedidos posiblemente perdidos: %1</translation>
    </message>
    <message>
        <source>estação %1</source>
        <translation>estación %1</translation>
    </message>
    <message>
        <source>código %1</source>
        <translation>código %1</translation>
    </message>
</context>
<context>
    <name>SpeedView</name>
    <message>
        <source>Velocidade de atendimento — %1</source>
        <translation>Velocidad de servicio — %1</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Sem histórico de pedidos nesta execução</source>
        <translation>Sin historial de pedidos en esta ejecución</translation>
    </message>
    <message>
        <source>Lendo o histórico…</source>
        <translation>Leyendo el historial…</translation>
    </message>
    <message>
        <source>Pedidos por hora</source>
        <translation>Pedidos por hora</translation>
    </message>
    <message>
        <source>Mais demorados: mediana até pronto (min)</source>
        <translation>Más lentos: mediana hasta listo (min)</translation>
    </message>
    <message>
        <source>Nenhum produto foi visto pronto neste dia</source>
        <translation>Ningún producto se vio listo este día</translation>
    </message>
    <message>
        <source>Mediana do lançamento à saída, por hora (min)</source>
        <translation>Mediana del lanzamiento a la salida, por hora (min)</translation>
    </message>
</context>
<context>
    <name>UndoWindow</name>
    <message>
        <source>Pedido %1 finalizado</source>
        <translation>Pedido %1 finalizado</translation>
    </message>
</context>
<context>
    <name>expo</name>
    <message>
        <source>Local %1</source>
        <translation>Local %1</translation>
    </message>
    <message>
        <source>sem resposta desde %1</source>
        <translation>sin respuesta desde %1</translation>
    </message>
    <message>
        <source>1 linha ainda em preparo — pressione de novo</source>
        <translation>1 línea aún en preparación — pulse de nuevo</translation>
    </message>
    <message>
        <source>%1 linhas ainda em preparo — pressione de novo</source>
        <translation>%1 líneas aún en preparación — pulse de nuevo</translation>
    </message>
</context>
<context>
    <name>fire</name>
    <message>
        <source>começar em %1 min</source>
        <translation>empezar en %1 min</translation>
    </message>
    <message>
        <source>agora</source>
        <translation>ahora</translation>
    </message>
    <message>
        <source>Estação irmã inválida: &quot;%1&quot; (use os números das estações, separados por vírgula)</source>
        <translation>Estación hermana no válida: &quot;%1&quot; (use los números de las estaciones, separados por comas)</translation>
    </message>
    <message>
        <source>A estação irmã %1 é a estação desta tela</source>
        <translation>La estación hermana %1 es la estación de esta pantalla</translation>
    </message>
    <message>
        <source>A estação irmã %1 não pôde ser conferida no servidor</source>
        <translation>La estación hermana %1 no se pudo comprobar en el servidor</translation>
    </message>
    <message>
        <source>Estação irmã %1 recusada pelo servidor: %2</source>
        <translation>Estación hermana %1 rechazada por el servidor: %2</translation>
    </message>
</context>
</TS>
